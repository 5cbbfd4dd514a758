/*
 * Checks the conditions that narrow an ability's targets, from the bare comparison up to the
 * gathering of targets. The first test pins down the comparison, the next the number that each
 * kind of condition reads, and the last two how conditions combine in a filter and where a card
 * ability applies that filter. Boards and plain cards come from AbilityTestBoard, built afresh in
 * each test that needs one.
 */
#include "rules/AbilityTestBoard.h"

#include "rules/targeting/AttackAbilityCondition.h"
#include "rules/targeting/CardsInQuarterAbilityCondition.h"
#include "rules/targeting/HealthAbilityCondition.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

using Comparison = AbilityCondition::ConditionComparison;

// Joins a kind, which supplies the number read from the target, with the comparison and threshold
// to hold it against.
CardAbilityCondition Condition(std::shared_ptr<const AbilityCondition> kind, Comparison comparison,
                               int value)
{
    CardAbilityCondition condition;
    condition.SetAbilityCondition(std::move(kind));
    condition._conditionComparison = comparison;
    condition._conditionValue = value;
    return condition;
}

// The threshold comes before the value read: greater with 2 and 3 asks whether 3 is greater than
// 2. Both inequalities are strict, so equal numbers fail them.
TEST(AbilityConditionTest, ComparisonsAndUnknownComparisonValues)
{
    EXPECT_TRUE(AbilityCondition::CheckComparison(Comparison::greater, 2, 3));
    EXPECT_FALSE(AbilityCondition::CheckComparison(Comparison::greater, 3, 3));
    EXPECT_TRUE(AbilityCondition::CheckComparison(Comparison::less, 3, 2));
    EXPECT_FALSE(AbilityCondition::CheckComparison(Comparison::less, 2, 2));
    EXPECT_TRUE(AbilityCondition::CheckComparison(Comparison::equal, 2, 2));
    EXPECT_FALSE(AbilityCondition::CheckComparison(Comparison::equal, 2, 3));
    // A comparison value outside the enum lets the target pass, even with unequal numbers.
    EXPECT_TRUE(AbilityCondition::CheckComparison(static_cast<Comparison>(7), 2, 3));
}

TEST(AbilityConditionTest, TheThreeKindsReadTheirNumbers)
{
    AbilityTestBoard t;
    auto inQuarter = std::make_shared<CardsInQuarterAbilityCondition>();
    auto attack = std::make_shared<AttackAbilityCondition>();
    auto health = std::make_shared<HealthAbilityCondition>();

    // One card stands alone on player 1's left line and two share player 2's right line, which
    // gives the counts 0, 1 and 2 used below.
    Card& alone = t.PutOnTable(t.plain, *t.p1, CardPosition::TableLeft); // attack 2, health 2
    Card& first = t.PutOnTable(t.plain, *t.p2, CardPosition::TableRight);
    t.PutOnTable(t.plain, *t.p2, CardPosition::TableRight);
    // With 2 of 5 the current and the maximum health differ, so the health case can tell which one
    // is read.
    first.maxHealth = 5; // wounded: health 2 of 5
    // An override location makes the quarter condition count there instead of on the target's own
    // line. Player 1's right line is empty, so first counts 0 there although it has a neighbour
    // where it stands.
    const CardLocation emptyLine(CardPosition::TableRight, CardSide::Player1, CardType::Minion, 0);
    const CardLocation fullerLine(CardPosition::TableRight, CardSide::Player2, CardType::Minion, 0);

    struct Case {
        const char* name;
        CardAbilityCondition condition;
        const GameEntity* target;
        const CardLocation* overrideLocation;
        bool expected;
    };
    // A target is left out of the count on its own line, so two cards count as 1; alone does not
    // stand on the fuller line, so both cards there count. The hero and null cases use thresholds
    // that a plain card fails, as 2 is neither below 0 nor above 99, so their pass comes from the
    // target having no such number.
    const std::vector<Case> cases = {
        {"alone on its line counts 0", Condition(inQuarter, Comparison::equal, 0), &alone, nullptr,
         true},
        {"a line of two counts 1 besides the target", Condition(inQuarter, Comparison::equal, 1),
         &first, nullptr, true},
        {"override: an empty line", Condition(inQuarter, Comparison::equal, 0), &first, &emptyLine,
         true},
        {"override: counts every card there", Condition(inQuarter, Comparison::equal, 2), &alone,
         &fullerLine, true},
        {"attack greater than 1", Condition(attack, Comparison::greater, 1), &alone, nullptr, true},
        {"attack less than 2", Condition(attack, Comparison::less, 2), &alone, nullptr, false},
        {"attack: a hero passes", Condition(attack, Comparison::less, 0), t.p1, nullptr, true},
        {"health is the current health", Condition(health, Comparison::equal, 2), &first, nullptr,
         true},
        {"health: no target passes", Condition(health, Comparison::greater, 99), nullptr, nullptr,
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.condition.CheckCondition(c.target, c.overrideLocation), c.expected) << c.name;
}

// The card has attack 2 and health 2, so it meets the first condition and fails the second until
// its health is 3. One failing condition is enough to reject it.
TEST(AbilityConditionTest, FilterNeedsEveryConditionAndPassesWhenEmpty)
{
    AbilityTestBoard t;
    Card& card = t.PutOnTable(t.plain, *t.p1, CardPosition::TableLeft);
    ConditionFilter filter;
    EXPECT_TRUE(filter.CheckTarget(&card, nullptr));
    filter._abilityConditions.push_back(
        Condition(std::make_shared<AttackAbilityCondition>(), Comparison::equal, 2));
    filter._abilityConditions.push_back(
        Condition(std::make_shared<HealthAbilityCondition>(), Comparison::greater, 2));
    EXPECT_FALSE(filter.CheckTarget(&card, nullptr));
    card.health = 3;
    card.maxHealth = 3;
    EXPECT_TRUE(filter.CheckTarget(&card, nullptr));
}

TEST(AbilityConditionTest, GatheringDropsTargetsThatFailTheConditions)
{
    AbilityTestBoard t;
    Card& source = t.PutOnTable(t.plain, *t.p1, CardPosition::TableLeft);
    Card& weak = t.PutOnTable(t.plain, *t.p2, CardPosition::TableLeft);
    Card& strong = t.PutOnTable(t.plain, *t.p2, CardPosition::TableLeft);
    // Raises the attack to 2 + 3 = 5, above the threshold of 2; the weak card's 2 is not greater
    // than 2.
    strong.bonusAttack = 3;
    CardAbility slot = Slot(std::make_shared<TouchAbility>("Touch", true), AreaOfEffect::Quarter);
    slot.ConditionFilter._abilityConditions.push_back(
        Condition(std::make_shared<AttackAbilityCondition>(), Comparison::greater, 2));
    std::vector<GameEntity*> targets;
    ASSERT_TRUE(slot.GetTargets(source, targets, t.p2->TableLeft(), nullptr));
    EXPECT_EQ(targets, std::vector<GameEntity*>{&strong});
    // GetAbilityTargets takes the same slot and line but leaves the conditions out, so the weak
    // card is back. The vector still holds the first result, and the exact match requires the call
    // to replace it and not append.
    ASSERT_TRUE(slot.GetAbilityTargets(source, targets, t.p2->TableLeft(), nullptr));
    EXPECT_EQ(targets, (std::vector<GameEntity*>{&weak, &strong}));
}

} // namespace
} // namespace qel::test
