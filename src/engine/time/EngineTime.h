#pragma once

#include <cstdint>

namespace qel {

// The engine's clocks, advanced once per frame by Engine::Step before any hook runs:
// - the scaled clock (Time, DeltaTime): what gameplay, routines and tweens use; it advances by
//   the frame's time multiplied by TimeScale;
// - the unscaled clock (UnscaledTime, UnscaledDeltaTime): the frame times as given;
// - the fixed-step clock (FixedTime): follows the scaled clock in whole steps of
//   FixedDeltaTime (default 0.02 s), never ahead of it.
// Times are seconds since the engine was made, kept in double precision. Main thread only.
class EngineTime {
public:
    double Time() const { return _time; }
    float DeltaTime() const { return _deltaTime; }
    double UnscaledTime() const { return _unscaledTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double FixedTime() const { return _fixedTime; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    // Values below 0.0001 become 0.0001.
    void SetFixedDeltaTime(float seconds);

    float TimeScale() const { return _timeScale; }
    // 0 pauses the scaled clock; negative and non-finite values become 0.
    void SetTimeScale(float scale);

    // The frames per second a windowed host paces itself to; 0 (the default, and any value
    // below 0): as fast as it presents. Fixed-step hosts (headless) ignore it.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 0; }

    // Frames begun so far (1 during the first Step).
    std::int64_t FrameCount() const { return _frameCount; }

    // One frame of `unscaledDeltaTime` seconds; negative and non-finite values count as 0.
    void Advance(float unscaledDeltaTime);

private:
    double _time = 0;
    float _deltaTime = 0;
    double _unscaledTime = 0;
    float _unscaledDeltaTime = 0;
    double _fixedTime = 0;
    float _fixedDeltaTime = 0.02f;
    float _timeScale = 1;
    std::int64_t _frameCount = 0;
    int _targetFrameRate = 0;
};

} // namespace qel
