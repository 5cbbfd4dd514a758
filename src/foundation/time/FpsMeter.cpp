/*
 * Sorts frames into whole-number rate counters and derives counts, mean and median by scanning
 * them, so fractions of a rate are lost.
 */
#include "foundation/time/FpsMeter.h"

#include <algorithm>

namespace qel {

void FpsMeter::NewFrame(float frameDuration)
{
    if (!(frameDuration > 0.0f)) {
        return; // also NaN
    }
    _longestFrame = std::max(_longestFrame, frameDuration);
    // A frame of 0.016 s gives 62.5 and lands in counter 62; one of 0.004 s gives 250 and lands in
    // 199.
    const float fps = 1.0f / frameDuration;
    _lastFps = fps;
    // Compared before converting: a rate beyond int range (a tiny duration) must not overflow.
    const int bucket = fps >= static_cast<float>(Buckets - 1) ? Buckets - 1 : static_cast<int>(fps);
    ++_frames[static_cast<std::size_t>(bucket)];
}

int FpsMeter::TotalFrames() const
{
    int total = 0;
    for (std::int32_t count : _frames) {
        total += count;
    }
    return total;
}

int FpsMeter::CountFramesWithFpsLessThan(float fps) const
{
    int total = 0;
    // A limit of 30.5 includes counter 30, whose frames may have run at up to almost 31.
    for (int i = 0; i < Buckets && static_cast<float>(i) < fps; ++i) {
        total += _frames[static_cast<std::size_t>(i)];
    }
    return total;
}

float FpsMeter::CalcAvgFps() const
{
    const int total = TotalFrames();
    if (total == 0) {
        return 0.0f;
    }
    float sum = 0.0f;
    for (int i = 0; i < Buckets; ++i) {
        // One frame at 20 and three at 60 add 5 and 45, giving 50.
        sum += static_cast<float>(i * _frames[static_cast<std::size_t>(i)]) / static_cast<float>(total);
    }
    return sum;
}

float FpsMeter::CalcMeanFps() const
{
    const int total = TotalFrames();
    if (total == 0) {
        return 0.0f;
    }
    int running = 0;
    for (int i = 0; i < Buckets; ++i) {
        running += _frames[static_cast<std::size_t>(i)];
        // With two frames at 30 and two at 60, the count at 30 is 2, not above half, so the result
        // is 60.
        if (static_cast<float>(running) > static_cast<float>(total) / 2.0f) {
            return static_cast<float>(i);
        }
    }
    return static_cast<float>(Buckets - 1);
}

void FpsMeter::Reset()
{
    _frames.fill(0);
    _longestFrame = 0.0f;
}

} // namespace qel
