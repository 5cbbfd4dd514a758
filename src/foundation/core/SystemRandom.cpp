/*
 * Shares one Mersenne Twister engine between threads under a mutex, and offers a separate
 * generator per thread to callers that need no sharing.
 */
#include "foundation/core/SystemRandom.h"

#include <chrono>
#include <functional>
#include <thread>

namespace qel {

SystemRandom::SystemRandom(std::uint32_t seed) : _engine(seed) {}

int SystemRandom::Next(int minInclusive, int maxExclusive)
{
    // An empty or reversed range returns its lower bound without using up a draw; Next(3, 7)
    // yields 3 to 6.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_int_distribution<std::int64_t> dist(minInclusive, static_cast<std::int64_t>(maxExclusive) - 1);
    std::lock_guard lock(_engineMutex);
    return static_cast<int>(dist(_engine));
}

double SystemRandom::NextDouble()
{
    // Held across both engine calls so that another thread's draw cannot fall between them: 32
    // bits moved up by 21 and 21 low bits make the 53.
    std::lock_guard lock(_engineMutex);
    // 53 random bits, so the result is strictly below 1.
    const std::uint64_t bits = (static_cast<std::uint64_t>(_engine()) << 21) ^ (_engine() >> 11);
    return static_cast<double>(bits & ((std::uint64_t{1} << 53) - 1)) / static_cast<double>(std::uint64_t{1} << 53);
}

void SystemRandom::Reseed(std::uint32_t seed)
{
    std::lock_guard lock(_engineMutex);
    _engine.seed(seed);
}

std::int32_t SystemRandom::TickCountMs()
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

IRandom& ThreadSafeRandom::ThisThreadsRandom()
{
    // The thread id is mixed in because threads that start in the same millisecond would otherwise
    // get the same seed.
    thread_local SystemRandom local(static_cast<std::uint32_t>(SystemRandom::TickCountMs()) * 31u +
                                    static_cast<std::uint32_t>(std::hash<std::thread::id>{}(std::this_thread::get_id())));
    return local;
}

} // namespace qel
