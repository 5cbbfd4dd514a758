#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qel {

// The one duration type of the clock service and every timer: 100-ns ticks in a signed 64-bit
// count. Clock times (IClock::GetTime) are counts of it since 0001-01-01 UTC.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Narrowing helpers: every conversion from a duration (or a floating count of seconds) to a
// smaller integer saturates at the target's range instead of overflowing. NaN becomes 0.
template <class Int>
constexpr Int SaturatedNarrow(double value)
{
    if (value != value)
        return 0;
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<Int>::max());
    if (value <= low)
        return std::numeric_limits<Int>::min();
    if (value >= high)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

template <class Int>
constexpr Int SaturatedNarrow(std::int64_t value)
{
    if (value < static_cast<std::int64_t>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (value > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

// Whole seconds of `duration`, truncated toward zero, saturated to int.
constexpr int SaturatedSeconds(Ticks duration)
{
    return SaturatedNarrow<int>(std::chrono::duration_cast<std::chrono::seconds>(duration).count());
}

// `duration` in (fractional) seconds.
constexpr double Seconds(Ticks duration)
{
    return std::chrono::duration<double>(duration).count();
}

// `seconds` as ticks, saturated at the range of Ticks.
constexpr Ticks SaturatedTicks(std::int64_t seconds)
{
    constexpr std::int64_t perSecond = Ticks::period::den;
    if (seconds > std::numeric_limits<std::int64_t>::max() / perSecond)
        return Ticks::max();
    if (seconds < std::numeric_limits<std::int64_t>::min() / perSecond)
        return Ticks::min();
    return Ticks(seconds * perSecond);
}

// a - b without overflow.
constexpr Ticks SaturatedDifference(std::int64_t a, std::int64_t b)
{
    std::int64_t out = 0;
    if (__builtin_sub_overflow(a, b, &out))
        return b < 0 ? Ticks::max() : Ticks::min();
    return Ticks(out);
}

} // namespace qel
