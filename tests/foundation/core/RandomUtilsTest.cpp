/*
 * Checks the random helpers for lists: picking one element, picking by weight, picking several and
 * shuffling. The picking helpers take their generator as an argument, so a scripted one feeds them
 * known draws and counts how many they use. Shuffle and the shared generator cannot be scripted
 * here, so their cases check only what holds for every outcome.
 */
#include "foundation/core/QelUtilities.h"
#include "foundation/core/RandomUtils.h"
#include "foundation/core/SystemRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

// Replays scripted draws and counts them.
class ScriptedRandom final : public IRandom {
public:
    // Offsets from the lower bound rather than final values; once the queue is empty, each further
    // draw yields 0.
    std::deque<int> ints;
    std::deque<double> reals;
    int draws = 0;

    // The upper bound is ignored, so a script must itself stay within the range that the caller
    // asks for.
    int Next(int minInclusive, int) override
    {
        ++draws;
        const int v = ints.empty() ? 0 : ints.front();
        if (!ints.empty()) {
            ints.pop_front();
        }
        return minInclusive + v;
    }
    double NextDouble() override
    {
        ++draws;
        const double v = reals.empty() ? 0.0 : reals.front();
        if (!reals.empty()) {
            reals.pop_front();
        }
        return v;
    }
};

TEST(RandomUtilsTest, RandomElementOfEmptyListIsEmptyWithoutDrawing)
{
    ScriptedRandom random;
    const std::vector<const std::string*> empty;
    // With nothing to pick, the result is the default value of the element type, here a null
    // pointer, and no draw is spent.
    EXPECT_EQ(RandomUtils::RandomElement(empty, random), nullptr);
    EXPECT_EQ(random.draws, 0);

    const std::vector<int> list{10, 20, 30};
    random.ints = {2};
    // The scripted offset 2 becomes index 2, which holds 30.
    EXPECT_EQ(RandomUtils::RandomElement(list, random), 30);
    EXPECT_EQ(random.draws, 1);
}

TEST(RandomUtilsTest, RandomElementByWeightPicksByRunningSum)
{
    struct Case {
        double draw;
        char expected;
    };
    const std::vector<std::pair<char, double>> items{{'a', 1.0}, {'b', 0.0}, {'c', 3.0}};
    const auto weight = [](const std::pair<char, double>& p) { return p.second; };
    // The weights add up to 4, and the draw is scaled by that sum. 0.25 gives 1.0, which the
    // running sum of 'a' just reaches; 0.26 gives 1.04, which passes 'a' and the weightless 'b'
    // and lands on 'c'.
    for (const Case& c : {Case{0.0, 'a'}, Case{0.25, 'a'}, Case{0.26, 'c'}, Case{0.99, 'c'}}) {
        ScriptedRandom random;
        random.reals = {c.draw};
        EXPECT_EQ(RandomUtils::RandomElementByWeight(items, weight, random).first, c.expected) << c.draw;
    }

    ScriptedRandom random;
    const std::vector<std::pair<char, double>> zeros{{'x', 0.0}, {'y', 0.0}};
    random.reals = {0.7};
    // With a total of 0 the scaled draw is 0 too, and the first item already reaches it.
    EXPECT_EQ(RandomUtils::RandomElementByWeight(zeros, weight, random).first, 'x');
    const std::vector<std::pair<char, double>> none;
    EXPECT_EQ(RandomUtils::RandomElementByWeight(none, weight, random).first, '\0');
}

TEST(RandomUtilsTest, RandomMultipleKeepsListOrderAndBounds)
{
    const std::vector<int> list{1, 2, 3};
    ScriptedRandom random;
    random.reals = {0.99, 0.99, 0.99};
    // Asking for 5 of 3 puts every threshold above 1 (5/3, 5/2, 5/1), so even draws of 0.99 take
    // each element.
    EXPECT_EQ(RandomUtils::RandomMultiple(list, 5, random), list);

    ScriptedRandom none;
    EXPECT_TRUE(RandomUtils::RandomMultiple(list, 0, none).empty());
    EXPECT_EQ(none.draws, 0);

    // The threshold is count / (list size - chosen so far): 1/3 for each element until one is
    // chosen, so the result may stay short.
    ScriptedRandom skipFirst;
    // 0.5 is above 1/3 and skips 1; 0.3 is below it and takes 2. The count is then met, so the
    // third element costs no draw.
    skipFirst.reals = {0.5, 0.3};
    EXPECT_EQ(RandomUtils::RandomMultiple(list, 1, skipFirst), (std::vector<int>{2}));
    EXPECT_EQ(skipFirst.draws, 2);

    ScriptedRandom allHigh;
    allHigh.reals = {0.4, 0.4, 0.4};
    EXPECT_TRUE(RandomUtils::RandomMultiple(list, 1, allHigh).empty());

    ScriptedRandom two;
    // 0.1 is below 2/3 and takes 1; the threshold rises to 2/2, so 0.9 takes 2. The walk stops
    // there and leaves the third draw unused.
    two.reals = {0.1, 0.9, 0.9};
    EXPECT_EQ(RandomUtils::RandomMultiple(list, 2, two), (std::vector<int>{1, 2})) << "2/2 after one is chosen";
}

TEST(RandomUtilsTest, ShuffleKeepsTheElements)
{
    std::vector<int> list(50);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> shuffled = list;
    QelUtilities::Shuffle(shuffled);
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    // The order is not predictable, so the sorted result is compared: it shows that no element was
    // lost or doubled.
    EXPECT_EQ(sorted, list);

    std::vector<int> one{7};
    QelUtilities::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(RandomUtilsTest, SharedGeneratorStaysInRangeUnderConcurrentUse)
{
    IRandom& shared = QelUtilities::Random();
    std::vector<std::thread> threads;
    // One counter per thread, so the threads share no counter and the checks run on the main
    // thread after the joins.
    std::vector<int> outOfRange(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&shared, &outOfRange, t] {
            for (int i = 0; i < 20000; ++i) {
                const int v = shared.Next(3, 9);
                const double d = shared.NextDouble();
                // The upper bounds are exclusive for both kinds of draw: 9 and 1.0 already count
                // as out of range.
                if (v < 3 || v >= 9 || d < 0.0 || d >= 1.0) {
                    ++outOfRange[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    EXPECT_EQ(std::accumulate(outOfRange.begin(), outOfRange.end(), 0), 0);
    // Equal bounds leave nothing to choose from and return the lower bound instead of failing.
    EXPECT_EQ(shared.Next(5, 5), 5);
}

} // namespace
} // namespace qel
