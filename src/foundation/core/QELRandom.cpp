#include "foundation/core/QELRandom.h"

#include <stdexcept>

namespace qel {

int QELRandom::Rand(int max)
{
    if (max == 0) {
        throw std::invalid_argument("QELRandom.Rand: max must not be 0");
    }
    // Park-Miller minimal standard (16807, 2^31 - 1) in its 32-bit split-multiply form. The
    // steps are part of the replay contract: other hosts run exactly these, including the sign
    // extension of a negative state.
    const std::uint32_t low = static_cast<std::uint32_t>(seed & 0xFFFF);
    const std::uint32_t high = static_cast<std::uint32_t>(static_cast<std::uint64_t>(seed >> 16));
    const std::uint32_t hi = high * 16807u;
    std::uint32_t lo = low * 16807u + ((hi & 0x7FFFu) << 16);
    lo += hi >> 15;
    if (lo >= 0x80000000u) {
        lo -= 0x7FFFFFFFu;
    }
    seed = static_cast<std::int64_t>(lo);
    return static_cast<int>(seed % max);
}

} // namespace qel
