/*
 * Runs small boards through the targeting rules: what a slot gathers for its area of effect, how
 * its filter narrows that, which error a play at a given target yields, and what an automatic
 * attack picks. GetTargets answers on two channels, a bool for whether the gathering could be made
 * at all and a vector for what it found, so true with an empty list is a valid outcome and differs
 * from false. The tests put cards on the table or in a hand first, because the expected targets
 * follow from where source and enemies stand.
 */
#include "rules/AbilityTestBoard.h"

#include "foundation/core/GameErrors.h"
#include "rules/targeting/AutoAttack.h"
#include "rules/cards/PlayCard.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Tower.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// GoogleTest builds a new fixture for each test, so cards placed, slots renumbered or towers
// emptied in one test do not reach the next.
class AbilityTargetingTest : public ::testing::Test {
protected:
    std::shared_ptr<const Ability> touch = std::make_shared<TouchAbility>("Touch");
    // The flag makes this kind accept cards but refuse towers and heroes, which lets a test tell a
    // refusal by the ability from one by the filter.
    std::shared_ptr<const Ability> touchCards = std::make_shared<TouchAbility>("TouchCards", true);
    AbilityTestBoard t;
};

TEST_F(AbilityTargetingTest, GatheringFollowsTheAreaOfEffect)
{
    Card& source = t.PutOnTable(t.plain, *t.p1, CardPosition::TableLeft);
    // Arrives before enemyA but gets Index 1 below, so the expected order enemyA, enemyB holds
    // only if the gathering goes by slot.
    Card& enemyB = t.PutOnTable(t.plain, *t.p2, CardPosition::TableLeft);
    Card& enemyA = t.PutOnTable(t.plain, *t.p2, CardPosition::TableLeft);
    enemyA.Location().Index = 0; // slot order, not arrival order
    enemyB.Location().Index = 1;
    GameEntity* enemyLeft = t.p2->TableLeft();

    struct Case {
        const char* name;
        AreaOfEffect area;
        GameEntity* selected;
        // The expected return value of GetTargets; the list is compared as well, even when this is
        // false.
        bool gathered;
        std::vector<GameEntity*> expected;
    };
    // The Single row picks the source's own tower, which an unfiltered slot allows. Auto uses no
    // selection: the source stands on the left line, so the enemy card at index 0 of that line is
    // taken and the one at index 1 is not. The value 9 lies outside the enumeration and must give
    // false and an empty list, not an exception.
    const std::vector<Case> cases = {
        {"Self", AreaOfEffect::Self, nullptr, true, {&source}},
        {"Single without target", AreaOfEffect::Single, nullptr, false, {}},
        {"Single, unfiltered", AreaOfEffect::Single, t.p1->TowerRight(), true,
         {t.p1->TowerRight()}},
        {"Quarter without target", AreaOfEffect::Quarter, nullptr, false, {}},
        {"Quarter: cards by slot, tower, hero", AreaOfEffect::Quarter, enemyLeft, true,
         {&enemyA, &enemyB, t.p2->TowerLeft(), t.p2}},
        {"Auto: first enemy card of the line", AreaOfEffect::Auto, nullptr, true, {&enemyA}},
        {"Out of range", static_cast<AreaOfEffect>(9), enemyLeft, false, {}},
    };
    for (const Case& c : cases) {
        CardAbility slot = Slot(touch, c.area);
        // Starting with a hero in the list makes the rows that expect nothing meaningful: a call
        // that returned false without clearing would leave one entry.
        std::vector<GameEntity*> targets{t.p1}; // cleared by the gathering
        EXPECT_EQ(slot.GetTargets(source, targets, c.selected, nullptr), c.gathered) << c.name;
        EXPECT_EQ(targets, c.expected) << c.name;
    }
}

TEST_F(AbilityTargetingTest, GlobalGatheringKeepsRegistrationOrderAndFilters)
{
    Card& source = t.PutOnTable(t.plain, *t.p1, CardPosition::TableRight);
    CardAbility slot = Slot(touch, AreaOfEffect::Global);
    // With only towers let through, the order can be read off directly: both of player 1's, then
    // both of player 2's, left before right. The source card falls to the filter.
    slot.TargetFilter.Types = {TargetType::Tower};
    std::vector<GameEntity*> targets;
    ASSERT_TRUE(slot.GetTargets(source, targets, nullptr, nullptr));
    EXPECT_EQ(targets, (std::vector<GameEntity*>{t.p1->TowerLeft(), t.p1->TowerRight(),
                                                 t.p2->TowerLeft(), t.p2->TowerRight()}));

    slot.TargetFilter = {};
    slot.TargetFilter.Sides = {TargetSide::Opposing};
    slot.TargetFilter.Types = {TargetType::Hero};
    // The same vector is passed again with the four towers still in it; the result must replace
    // them, leaving the one opposing hero.
    ASSERT_TRUE(slot.GetTargets(source, targets, nullptr, nullptr));
    EXPECT_EQ(targets, std::vector<GameEntity*>{t.p2});
}

TEST_F(AbilityTargetingTest, QuarterOfAnEmptyLineStillHoldsTowerAndHero)
{
    // The source is in the hand, so the quarter comes from the selected table side and not from a
    // line the source stands on.
    Card& source = t.PutInHand(t.plain, *t.p1);
    CardAbility slot = Slot(touch, AreaOfEffect::Quarter);
    std::vector<GameEntity*> targets;
    ASSERT_TRUE(slot.GetTargets(source, targets, t.p2->TableRight(), nullptr));
    EXPECT_EQ(targets, (std::vector<GameEntity*>{t.p2->TowerRight(), t.p2}));

    CardAbility minionsOnly = Slot(touchCards, AreaOfEffect::Quarter);
    // The ability refuses both the tower and the hero, yet the call still returns true: a valid
    // quarter was chosen, it just holds nothing to touch.
    ASSERT_TRUE(minionsOnly.GetTargets(source, targets, t.p2->TableRight(), nullptr));
    EXPECT_TRUE(targets.empty());
}

TEST_F(AbilityTargetingTest, ConditionsApplyAfterGatheringButNotTheFilterToSelf)
{
    Card& source = t.PutOnTable(t.plain, *t.p1, CardPosition::TableLeft);
    CardAbility slot = Slot(touch, AreaOfEffect::Self);
    slot.TargetFilter.Types = {TargetType::Hero}; // not applied to Self
    std::vector<GameEntity*> targets;
    // The source is a card, so a filter for heroes would leave the list empty if Self went through
    // it.
    ASSERT_TRUE(slot.GetTargets(source, targets, nullptr, nullptr));
    EXPECT_EQ(targets, std::vector<GameEntity*>{&source});
}

// Three refusals are kept apart: the default error for a place the card cannot be aimed at,
// NoTargetsError for a right place with nothing to hit, and IncorrectTargetError for a bad or
// absent single target.
TEST_F(AbilityTargetingTest, CanSelectAnswersSilentlyNoTargetsOrIncorrectTarget)
{
    Card& enemy = t.PutOnTable(t.plain, *t.p2, CardPosition::TableLeft);

    auto spell = t.Creature("quarter_spell", 1, 0, 0);
    spell->applyOnCast.push_back(Slot(touchCards, AreaOfEffect::Quarter));
    spell->applyOnCast.back().TargetFilter.Sides = {TargetSide::Opposing};
    Card& quarterSpell = t.PutInHand(spell, *t.p1);

    auto aimed = t.Creature("single_spell", 1, 0, 0);
    aimed->applyOnCast.push_back(Slot(touchCards, AreaOfEffect::Single));
    aimed->applyOnCast.back().TargetFilter.Sides = {TargetSide::Opposing};
    Card& singleSpell = t.PutInHand(aimed, *t.p1);

    auto mixed = t.Creature("mixed_spell", 1, 0, 0);
    mixed->applyOnCast.push_back(Slot(touchCards, AreaOfEffect::Quarter));
    // The second slot needs no aim and finds targets anywhere, so this card stays playable at a
    // quarter where its first slot finds none.
    mixed->applyOnCast.push_back(Slot(touch, AreaOfEffect::Global));
    Card& mixedSpell = t.PutInHand(mixed, *t.p1);

    struct Case {
        const char* name;
        Card* card;
        GameEntity* target;
        const char* code; // nullptr = acceptable
    };
    // The enemy's only table card is on the left, so the same spell is accepted at the enemy's
    // left quarter and gets NoTargetsError at the right. For the single spell, the own hero fails
    // the Opposing filter, while the enemy hero passes it and is then refused by the cards-only
    // ability.
    const std::vector<Case> cases = {
        {"quarter: not a quarter", &quarterSpell, &enemy, "DEFAULT_ERROR"},
        {"quarter: own side refused by the filter", &quarterSpell, t.p1->TableLeft(),
         "DEFAULT_ERROR"},
        {"quarter: no minion there", &quarterSpell, t.p2->TableRight(),
         "PlayError::NoTargetsError"},
        {"quarter: a minion there", &quarterSpell, t.p2->TableLeft(), nullptr},
        {"quarter: playable without targets", &mixedSpell, t.p2->TableRight(), nullptr},
        {"single: no target", &singleSpell, nullptr, "PlayError::IncorrectTargetError"},
        {"single: filtered out", &singleSpell, t.p1, "PlayError::IncorrectTargetError"},
        {"single: the kind refuses", &singleSpell, t.p2, "PlayError::IncorrectTargetError"},
        {"single: acceptable", &singleSpell, &enemy, nullptr},
    };
    for (const Case& c : cases) {
        const GameError error = PlayCard::CanPlayAt(*c.card, c.target);
        if (!c.code) {
            EXPECT_TRUE(error.IsNull()) << c.name << ": " << error.Code();
            continue;
        }
        EXPECT_EQ(error.Code(), c.code) << c.name;
    }
    EXPECT_TRUE(PlayCard::CanPlayAt(quarterSpell, &enemy).IsDefaultError());
}

TEST_F(AbilityTargetingTest, TargetFilterReadsPositionsAndSlotsRelativeToTheSource)
{
    TargetFilter filter;
    // From the left line this position means the right line, so of two places on the same enemy
    // side only one passes. A source in the hand has no line to be opposite to, and both pass.
    filter.Positions = {TargetPosition::TableOpposingSideOfCaster};
    const CardLocation fromLeft(CardPosition::TableLeft, CardSide::Player1, CardType::Minion, 0);
    const CardLocation fromHand(CardPosition::Hand, CardSide::Player1, CardType::Minion, 0);
    const CardLocation left(CardPosition::TableLeft, CardSide::Player2, CardType::Minion, 0);
    const CardLocation right(CardPosition::TableRight, CardSide::Player2, CardType::Minion, 1);
    EXPECT_FALSE(filter.CanTargetLocation(fromLeft, left));
    EXPECT_TRUE(filter.CanTargetLocation(fromLeft, right));
    EXPECT_TRUE(filter.CanTargetLocation(fromHand, left));
    EXPECT_TRUE(filter.CanTargetLocation(fromHand, right));

    TargetFilter firstSlot;
    // The filter value 1 accepts the place with Index 0 and refuses the one with Index 1: the
    // filter counts slots from one, locations from zero.
    firstSlot.Indexes = {1};
    EXPECT_TRUE(firstSlot.CanTargetLocation(fromLeft, left));
    EXPECT_FALSE(firstSlot.CanTargetLocation(fromLeft, right));

    // A value outside the enumeration throws instead of falling back to some card type.
    EXPECT_THROW(TargetFilter::GetCardType(static_cast<TargetType>(7)), std::invalid_argument);
}

TEST_F(AbilityTargetingTest, AutoAttackFallsBackToTowerThenHero)
{
    Card& attacker = t.PutOnTable(t.plain, *t.p1, CardPosition::TableRight);
    CardAbility slot = Slot(touch, AreaOfEffect::Auto);
    // No enemy card stands on the right line, so the choice moves on to the tower of that same
    // line.
    EXPECT_EQ(AutoAttack::GetAttackAutoTarget(attacker, slot, nullptr), t.p2->TowerRight());

    t.p2->TowerRight()->Health = 0; // a destroyed tower is never the automatic target
    EXPECT_EQ(AutoAttack::GetAttackAutoTarget(attacker, slot, nullptr), t.p2);

    // The filter holds for the fallbacks too: with no minion on the line and the hero excluded,
    // the answer is null.
    slot.TargetFilter.Types = {TargetType::Minion};
    EXPECT_EQ(AutoAttack::GetAttackAutoTarget(attacker, slot, nullptr), nullptr);

    // A card in the hand aims from the place it is about to take.
    Card& inHand = t.PutInHand(t.plain, *t.p1);
    Card& defender = t.PutOnTable(t.plain, *t.p2, CardPosition::TableLeft);
    const CardLocation future(CardPosition::TableLeft, CardSide::Player1, CardType::Minion, 0);
    // The defender stands on the left line only, so it can be found only if the passed place is
    // used in place of the hand. A new slot is made because the earlier one now carries the Minion
    // filter.
    EXPECT_EQ(AutoAttack::GetAttackAutoTarget(inHand, Slot(touch, AreaOfEffect::Auto), &future),
              &defender);
}

} // namespace
} // namespace qel::test
