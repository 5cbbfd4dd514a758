#pragma once

#include <array>
#include <cstdint>

namespace qel {

// A frame-rate histogram: counter i counts frames whose rate, truncated, was i frames per
// second; counter 199 also counts every faster frame. One thread only.
class FpsMeter {
public:
    static constexpr int Buckets = 200;

    // Ignored unless frameDuration (seconds) is above 0.
    void NewFrame(float frameDuration);

    int TotalFrames() const;
    float ImmediateFps() const { return _lastFps; }
    // Frames in the counters i = 0, 1, ... while i < fps.
    int CountFramesWithFpsLessThan(float fps) const;
    float GetLongestFrame() const { return _longestFrame; }
    // Mean of the bucket rates weighted by their counts; 0 without frames.
    float CalcAvgFps() const;
    // The median bucket: the first i whose running count exceeds half the frames; 0 without
    // frames.
    float CalcMeanFps() const;
    // Counters and the longest frame back to 0; the last rate stays.
    void Reset();

private:
    float _lastFps = 0.0f;
    float _longestFrame = 0.0f;
    std::array<std::int32_t, Buckets> _frames{};
};

} // namespace qel
