/*
 * Sanitises the settings of the clocks and moves them on by one frame.
 */
#include "engine/time/EngineTime.h"

#include <cmath>

namespace qel {

void EngineTime::SetFixedDeltaTime(float seconds)
{
    _fixedDeltaTime = std::isfinite(seconds) && seconds > 0.0001f ? seconds : 0.0001f;
}

void EngineTime::SetTimeScale(float scale)
{
    _timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
}

void EngineTime::Advance(float unscaledDeltaTime)
{
    const float dt = std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0 ? unscaledDeltaTime : 0.0f;
    ++_frameCount;
    _unscaledDeltaTime = dt;
    _unscaledTime += dt;
    _deltaTime = dt * _timeScale;
    _time += _deltaTime;
    // From 0 with a step of 0.02, a frame of 0.05 takes two steps to 0.04 and leaves 0.01 for
    // later frames. The lower bound on the step is what lets this loop end.
    while (_fixedTime + _fixedDeltaTime <= _time)
        _fixedTime += _fixedDeltaTime;
}

} // namespace qel
