#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace qel {

// The numbers of std::mt19937 seeded alike, in the same order, with the state twisted one word
// at a time as each number is drawn instead of all 624 words at the first draw of a round: a
// random battle draws a few hundred numbers, so most of a round's twisting would be wasted.
// A value type for one thread, like the driver that draws from it.
class DrawnTwister {
public:
    using result_type = std::uint_fast32_t;  // as std::mt19937's
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }

    explicit DrawnTwister(std::uint32_t seed)
    {
        _state[0] = seed;
        for (std::uint32_t i = 1; i < WORDS; ++i)
            _state[i] = 1812433253u * (_state[i - 1] ^ (_state[i - 1] >> 30)) + i;
    }

    result_type operator()()
    {
        // The word's own twist: the next word is still last round's, the one SHIFT ahead is
        // last round's for the first WORDS - SHIFT words and this round's after, exactly as
        // the in-place twist of the whole state goes.
        const std::size_t i = _next;
        const std::size_t after = i + 1 == WORDS ? 0 : i + 1;
        const std::size_t ahead = i + SHIFT < WORDS ? i + SHIFT : i + SHIFT - WORDS;
        const std::uint32_t y = (_state[i] & 0x80000000u) | (_state[after] & 0x7FFFFFFFu);
        _state[i] = _state[ahead] ^ (y >> 1) ^ ((y & 1u) != 0 ? 0x9908B0DFu : 0u);
        _next = after;
        std::uint32_t z = _state[i];
        z ^= z >> 11;
        z ^= (z << 7) & 0x9D2C5680u;
        z ^= (z << 15) & 0xEFC60000u;
        z ^= z >> 18;
        return z;
    }

    // What std::uniform_real_distribution<double>(0, 1) draws from this engine: two numbers,
    // the first the low half of 64 bits, scaled to [0, 1) (the largest double below 1 when the
    // sum rounds up to 1), worked out in doubles as the standard library does.
    double UnitRoll()
    {
        const double low = static_cast<double>((*this)());
        const double sum = low + static_cast<double>((*this)()) * 4294967296.0;
        const double roll = sum / 18446744073709551616.0;
        return roll < 1.0 ? roll : std::nextafter(1.0, 0.0);
    }

private:
    static constexpr std::uint32_t WORDS = 624;
    static constexpr std::size_t SHIFT = 397;

    std::array<std::uint32_t, WORDS> _state;
    std::size_t _next = 0;
};

}  // namespace qel
