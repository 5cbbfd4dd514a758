// The random driver's generator against the standard engine it stands in for: the driver's
// battles, and every figure measured on them, depend on drawing the very same numbers.

#include "rules/simulation/DrawnTwister.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace qel::test {
namespace {

// Several rounds of the state (624 numbers each), for seeds at both ends of the range and
// in between, through the distributions the driver draws with and its own unit roll.
TEST(DrawnTwisterTest, DrawsTheNumbersOfTheStandardEngineSeededAlike)
{
    for (const std::uint32_t seed : {0u, 1u, 17u, 7919u * 3u + 17u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        std::mt19937 standard(seed);
        DrawnTwister drawn(seed);
        for (int i = 0; i < 3 * 624 + 5; ++i)
            ASSERT_EQ(drawn(), standard()) << "seed " << seed << " number " << i;
        std::uniform_real_distribution<double> roll(0.0, 1.0);
        std::uniform_int_distribution<std::size_t> pick(0, 40);
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(roll(drawn), roll(standard)) << "seed " << seed << " roll " << i;
            ASSERT_EQ(drawn.UnitRoll(), roll(standard)) << "seed " << seed << " unit roll " << i;
            ASSERT_EQ(pick(drawn), pick(standard)) << "seed " << seed << " pick " << i;
        }
    }
}

}  // namespace
}  // namespace qel::test
