#pragma once

#include "foundation/core/IRandom.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace qel {

// The platform generator behind QelUtilities::Random and ThreadSafeRandom. Safe to share
// between threads (draws are serialized); its sequence is not reproducible across hosts.
class SystemRandom final : public IRandom {
public:
    explicit SystemRandom(std::uint32_t seed);

    int Next(int minInclusive, int maxExclusive) override;
    double NextDouble() override;
    // Restarts the sequence: the same seed gives the same draws.
    void Reseed(std::uint32_t seed);

    // Milliseconds since the system started, as a wrapped signed 32-bit number.
    static std::int32_t TickCountMs();

private:
    std::mutex _engineMutex;
    std::mt19937 _engine;
};

// One generator per thread, created on first use in each thread.
class ThreadSafeRandom {
public:
    static IRandom& ThisThreadsRandom();
};

} // namespace qel
