/*
 * Checks a repeatable generator whose whole state is the public seed field. Rand moves the state
 * on by one step and returns the new state modulo its argument; ReorderListRandomly shuffles a
 * list with such draws. Most cases compare the state as well as the result, because the state
 * reveals how many draws were made. The expected numbers are fixed: a change to the step or to the
 * number of draws breaks every sequence that depends on a seed.
 */
#include "foundation/core/QELRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace qel {
namespace {

TEST(QELRandomTest, SeedOneGivesTheMinimalStandardSequence)
{
    QELRandom random;
    random.SetSeed(1);
    // The step multiplies by 16807, so the state goes from 1 to 16807, and 16807 % 10 is 7. The
    // next state, 282475249, gives 9.
    EXPECT_EQ(random.Rand(10), 7);
    EXPECT_EQ(random.seed, 16807);
    EXPECT_EQ(random.Rand(10), 9);
    EXPECT_EQ(random.seed, 282475249);
}

// Zero times the multiplier is zero again, so a generator that was never seeded returns 0 for
// ever.
TEST(QELRandomTest, ZeroStateStaysZero)
{
    QELRandom fresh;
    QELRandom seededZero;
    seededZero.SetSeed(0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fresh.Rand(100), 0);
        EXPECT_EQ(seededZero.Rand(7), 0);
    }
    EXPECT_EQ(fresh.seed, 0);
}

// Expected states come from following the split-multiply steps by hand; a negative seed must
// use its sign-extended upper bits (the same bits read as unsigned 32-bit give another result).
TEST(QELRandomTest, SplitMultiplyStepsMatchReferenceStates)
{
    struct Case {
        std::int64_t state;
        std::int64_t next[3];
        int draws[3]; // Rand(1000)
    };
    // States -1, 4294967295 and 2147483646 must be kept apart. The second has the low 32 bits of
    // -1 but steps to 16807; the third equals -1 modulo 2147483647 but steps to 2147466840. Only
    // -1 itself gives 114265, so a negative state must not be reduced or cast to unsigned 32 bits
    // beforehand.
    const Case cases[] = {
        {-1, {114265, 1920451855, 355112575}, {265, 855, 575}},
        {-123456, {72689727, 1925530193, 1954877108}, {727, 193, 108}},
        {4294967295LL, {16807, 282475249, 1622650073}, {807, 249, 73}},
        {2147483646, {2147466840, 1865008398, 524833574}, {840, 398, 574}},
        {1000000, {1774614471, 1692524561, 691908565}, {471, 561, 565}},
    };
    for (const Case& c : cases) {
        QELRandom random;
        random.seed = c.state;
        for (int i = 0; i < 3; ++i) {
            // The draw has to come first, because it moves the state that the next check reads.
            EXPECT_EQ(random.Rand(1000), c.draws[i]) << "state " << c.state << " step " << i;
            EXPECT_EQ(random.seed, c.next[i]) << "state " << c.state << " step " << i;
        }
    }
}

TEST(QELRandomTest, NegativeSeedIsSignExtended)
{
    QELRandom random;
    random.SetSeed(-1);
    EXPECT_EQ(random.seed, -1);
    EXPECT_EQ(random.Rand(1000), 265);
}

TEST(QELRandomTest, InRangeStatesFollowMultiplyModPrime)
{
    const std::int64_t modulus = 2147483647;
    // 127773 and 127774 lie on either side of the first wrap: 127773 * 16807 = 2147480811 is still
    // below the modulus, while 127774 * 16807 = 2147497618 exceeds it and leaves 13971.
    for (std::int64_t state : {std::int64_t{1}, std::int64_t{2}, std::int64_t{127773}, std::int64_t{127774},
                               std::int64_t{1000000}, std::int64_t{1073741823}, modulus - 2}) {
        QELRandom random;
        random.seed = state;
        random.Rand(3);
        EXPECT_EQ(random.seed, state * 16807 % modulus) << state;
    }
}

TEST(QELRandomTest, ResultIsInRangeForPositiveAndNegativeMax)
{
    QELRandom random;
    random.SetSeed(99);
    for (int i = 0; i < 1000; ++i) {
        const int r = random.Rand(6);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 6);
    }
    // A remainder in C++ takes the sign of the dividend, so a non-negative state gives 0 to 5 for
    // -6 as well.
    const int n = random.Rand(-6);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 6);
    EXPECT_THROW(random.Rand(0), std::invalid_argument);
}

TEST(QELRandomTest, ReorderWholeListMatchesReferenceOrder)
{
    QELRandom random;
    random.SetSeed(42);
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    random.ReorderListRandomly(list);
    EXPECT_EQ(list, (std::vector<int>{8, 0, 9, 1, 6, 2, 5, 4, 7, 3}));
    // This is the state after ten draws from 42, one for each element.
    EXPECT_EQ(random.seed, 552121545);
}

TEST(QELRandomTest, ReorderSubRangeDrawsOverTheRangeOnly)
{
    QELRandom random;
    random.SetSeed(42);
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    random.ReorderListRandomly(list, 2, 7);
    // Each position in turn swaps with start + Rand(5). The draws are 4, 3, 4, 3, 1, so the range
    // 2 3 4 5 6 becomes 6 3 4 5 2, then 6 5 4 3 2, then 6 5 2 3 4, stays so, and ends as 6 4 2 3
    // 5.
    EXPECT_EQ(list, (std::vector<int>{0, 1, 6, 4, 2, 3, 5, 7, 8, 9}));
    EXPECT_EQ(random.seed, 807934826);
}

TEST(QELRandomTest, ReorderRangeEdges)
{
    std::vector<int> list{1, 2, 3, 4};

    QELRandom single;
    single.SetSeed(5);
    single.ReorderListRandomly(list, 1, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));
    QELRandom oneDraw;
    oneDraw.SetSeed(5);
    oneDraw.Rand(1);
    EXPECT_EQ(single.seed, oneDraw.seed) << "a range of one still draws once";

    QELRandom empty;
    empty.SetSeed(5);
    empty.ReorderListRandomly(list, 3, 3);
    // An end before the start counts as an empty range, not as a range to be reversed.
    empty.ReorderListRandomly(list, 3, 1);
    EXPECT_EQ(empty.seed, 5) << "an empty range draws nothing";

    QELRandom toEnd;
    toEnd.SetSeed(5);
    std::vector<int> a{1, 2, 3, 4, 5};
    std::vector<int> b = a;
    // An end of -1 means the end of the list, and 99 below is cut to the list size, so both calls
    // shuffle positions 1 to 4.
    toEnd.ReorderListRandomly(a, 1, -1);
    QELRandom explicitEnd;
    explicitEnd.SetSeed(5);
    explicitEnd.ReorderListRandomly(b, 1, 99);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.front(), 1);
    EXPECT_EQ(toEnd.seed, explicitEnd.seed);
}

TEST(QELRandomTest, EqualSeedsShuffleEqualListsAlike)
{
    QELRandom r1;
    QELRandom r2;
    r1.SetSeed(777);
    r2.SetSeed(777);
    std::vector<int> a(30);
    std::iota(a.begin(), a.end(), 0);
    std::vector<int> b = a;
    r1.ReorderListRandomly(a);
    r2.ReorderListRandomly(b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(r1.seed, r2.seed);
}

} // namespace
} // namespace qel
