// The table form of a slot's target filter against the filter's own check, over every value a
// location part can hold (wildcards and broken values included).

#include "rules/targeting/LocationMatcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// One value past each enumeration stands for broken data.
constexpr int POSITIONS = 10;
constexpr int SIDES = 4;
constexpr int TYPES = 6;

// The filter's answer, or the text of what it threw.
struct Answer {
    bool accepted = false;
    std::optional<std::string> thrown;
    bool operator==(const Answer&) const = default;
};

template <class Check>
Answer AnswerOf(Check check)
{
    try {
        return {check(), std::nullopt};
    } catch (const std::invalid_argument& error) {
        return {false, std::string(error.what())};
    }
}

std::string Describe(const TargetFilter& filter, const CardLocation& source, const CardLocation& target)
{
    auto list = [](const auto& values) {
        std::string text = "[";
        for (const auto& value : values)
            text += std::to_string(static_cast<int>(value)) + " ";
        return text + "]";
    };
    auto place = [](const CardLocation& at) {
        return "(" + std::to_string(static_cast<int>(at.Position)) + " " + std::to_string(static_cast<int>(at.Side))
            + " " + std::to_string(static_cast<int>(at.Type)) + " " + std::to_string(at.Index) + ")";
    };
    return "positions " + list(filter.Positions) + " sides " + list(filter.Sides) + " types " + list(filter.Types)
        + " indexes " + list(filter.Indexes) + " from " + place(source) + " at " + place(target);
}

void ExpectSameAnswers(const TargetFilter& filter, const CardLocation& source, const std::vector<CardLocation>& targets)
{
    const LocationMatcher matcher(filter, source);
    for (const CardLocation& target : targets) {
        const Answer expected = AnswerOf([&] { return filter.CanTargetLocation(source, target); });
        const Answer actual = AnswerOf([&] { return matcher.Accepts(target); });
        ASSERT_EQ(actual, expected) << Describe(filter, source, target);
    }
}

std::vector<CardLocation> EveryPlace(std::int32_t index)
{
    std::vector<CardLocation> places;
    for (int position = 0; position < POSITIONS; ++position)
        for (int side = 0; side < SIDES; ++side)
            for (int type = 0; type < TYPES; ++type)
                places.emplace_back(static_cast<CardPosition>(position), static_cast<CardSide>(side),
                                    static_cast<CardType>(type), index);
    return places;
}

// Every subset of each part's values, one part at a time, from every source place (the type
// part reads no source: from one), against every target place.
TEST(LocationMatcherTest, EachPartAnswersAsTheFilterForEverySubsetOfItsValues)
{
    struct PartCase {
        int values;
        void (*add)(TargetFilter& filter, int value);
        bool readsSource;
    };
    const PartCase parts[] = {
        {5, [](TargetFilter& filter, int value) { filter.Positions.push_back(static_cast<TargetPosition>(value)); },
         true},
        {2, [](TargetFilter& filter, int value) { filter.Sides.push_back(static_cast<TargetSide>(value)); }, true},
        {4, [](TargetFilter& filter, int value) { filter.Types.push_back(static_cast<TargetType>(value)); }, false},
    };
    const std::vector<CardLocation> targets = EveryPlace(2);
    const std::vector<CardLocation> everySource = EveryPlace(0);
    const std::vector<CardLocation> oneSource = {CardLocation()};
    for (const PartCase& part : parts) {
        for (int subset = 0; subset < (1 << part.values); ++subset) {
            TargetFilter filter;
            for (int value = 0; value < part.values; ++value)
                if (subset & (1 << value))
                    part.add(filter, value);
            for (const CardLocation& source : part.readsSource ? everySource : oneSource) {
                ExpectSameAnswers(filter, source, targets);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

// Whole filters drawn at random, with indexes and now and then a value outside its
// enumeration (the filter throws on those; the matcher must throw the same).
TEST(LocationMatcherTest, WholeFiltersAnswerAsTheFilterAndThrowWhereItThrows)
{
    std::mt19937 random(24);
    auto draw = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    long thrown = 0;
    long accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        TargetFilter filter;
        // One draw in 40 is one past the enumeration.
        auto value = [&](int count) { return draw(40) == 0 ? count : draw(count); };
        for (int n = draw(3); n > 0; --n)
            filter.Positions.push_back(static_cast<TargetPosition>(value(5)));
        for (int n = draw(3); n > 0; --n)
            filter.Sides.push_back(static_cast<TargetSide>(value(2)));
        for (int n = draw(3); n > 0; --n)
            filter.Types.push_back(static_cast<TargetType>(value(4)));
        for (int n = draw(3); n > 0; --n)
            filter.Indexes.push_back(draw(7) - 1);
        const CardLocation source(static_cast<CardPosition>(draw(POSITIONS)), static_cast<CardSide>(draw(SIDES)),
                                  static_cast<CardType>(draw(TYPES)), draw(7) - 1);
        std::vector<CardLocation> targets;
        for (int n = 0; n < 40; ++n)
            targets.emplace_back(static_cast<CardPosition>(draw(POSITIONS)), static_cast<CardSide>(draw(SIDES)),
                                 static_cast<CardType>(draw(TYPES)), draw(7) - 1);
        ExpectSameAnswers(filter, source, targets);
        for (const CardLocation& target : targets) {
            const Answer answer = AnswerOf([&] { return filter.CanTargetLocation(source, target); });
            thrown += answer.thrown.has_value();
            accepted += answer.accepted;
        }
    }
    // The draws reach both answers and the broken values.
    EXPECT_GT(thrown, 0);
    EXPECT_GT(accepted, 1000);
}

} // namespace
} // namespace qel::test
