#pragma once

namespace qel {

// A general-purpose generator for choices that need not agree between hosts (bot moves, emotes,
// rewards, first seeds). Tests substitute their own.
class IRandom {
public:
    virtual ~IRandom() = default;

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Next(int minInclusive, int maxExclusive) = 0;
    // Uniform in [0, 1).
    virtual double NextDouble() = 0;

    int Next(int maxExclusive) { return Next(0, maxExclusive); }
};

} // namespace qel
