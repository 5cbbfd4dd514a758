/*
 * Applies stat-changing abilities to cards on a small board and compares attack, health, action
 * count and mana cost with worked numbers. A kind from Make goes into a slot with a value, Apply
 * runs that slot from a source card on its targets, and then the card and the returned
 * BonusStatsResult are read back. The hardening cases first prepare the owner's deck, because
 * their bonus is counted from the copies lying there.
 */
#include "rules/KindsTestSupport.h"

#include "rules/abilities/AbilityHelper.h"
#include "rules/abilities/BonusStatsResult.h"
#include "rules/cards/CombatHardening.h"
#include "rules/cards/DeckCardList.h"
#include "rules/abilities/kinds/HeavyArmor.h"
#include "rules/abilities/kinds/Rage.h"
#include "rules/board/Tower.h"
#include "rules/abilities/kinds/UpdateAttack.h"
#include "rules/abilities/kinds/UpdateMaxHealth.h"
#include "rules/abilities/kinds/WeakenAttack.h"
#include "rules/abilities/kinds/WeakenMaxHealth.h"
#include "rules/abilities/kinds/Windfury.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// The world is declared first because members are built in order and both references point to
// cards it makes. The target starts with 3 attack and 6 health.
class StatKindsTest : public ::testing::Test {
protected:
    KindsWorld w;
    Card& source = w.Minion(w.P1(), CardPosition::TableRight, 1, 1);
    Card& target = w.Minion(w.P2(), CardPosition::TableLeft, 3, 6);
};

TEST_F(StatKindsTest, EachKindChangesItsNumberOnACardAndLeavesOtherTargetsAlone)
{
    struct Case {
        const char* name;
        std::shared_ptr<const Ability> kind;
        int value;
        // What the 3/6 card with one action must show afterwards. An update adds to the number (3
        // + 2 = 5), while weakening sets it: value 4 gives maximum 4, and current health comes
        // down with it.
        int attack, maxHealth, health, maxActions;
    };
    const Case cases[] = {
        {"bonus attack", w.Make<UpdateAttack>(), 2, 5, 6, 6, 1},
        {"bonus health", w.Make<UpdateMaxHealth>(), 2, 3, 8, 8, 1},
        {"weakened attack", w.Make<WeakenAttack>(), 1, 1, 6, 6, 1},
        {"negative weakened attack counts as 0", w.Make<WeakenAttack>(), -2, 0, 6, 6, 1},
        {"weakened health", w.Make<WeakenMaxHealth>(), 4, 3, 4, 4, 1},
        {"weakened health never below 1", w.Make<WeakenMaxHealth>(), 0, 3, 1, 1, 1},
        {"windfury", w.Make<Windfury>(), 2, 3, 6, 6, 2},
        {"rage is idle while unwounded", w.Make<Rage>(), 5, 3, 6, 6, 1},
    };
    for (const Case& c : cases) {
        // A fresh world per case keeps one case's change out of the next one's numbers.
        KindsWorld world;
        Card& src = world.Minion(world.P1(), CardPosition::TableRight, 1, 1);
        Card& card = world.Minion(world.P2(), CardPosition::TableLeft, 3, 6);
        const CardAbility slot = KindsWorld::Slot(c.kind, c.value);
        // The hero and a tower are passed as targets too; their 25 and 15 must come out unchanged.
        world.Apply(slot, src, {&card, &world.P2(), world.P2().TowerLeft()});
        EXPECT_EQ(card.CurrentAttack(), c.attack) << c.name;
        EXPECT_EQ(card.CurrentMaxHealth(), c.maxHealth) << c.name;
        EXPECT_EQ(card.health, c.health) << c.name;
        EXPECT_EQ(card.maxActionsInRound, c.maxActions) << c.name;
        EXPECT_EQ(world.P2().Health, 25) << c.name;
        EXPECT_EQ(world.P2().TowerLeft()->Health, 15) << c.name;
    }
}

TEST_F(StatKindsTest, BonusRecordsHoldOneEntryPerCardTarget)
{
    auto attack = std::dynamic_pointer_cast<BonusStatsResult>(
        w.Apply(KindsWorld::Slot(w.Make<UpdateAttack>(), 2), source, {&target, &w.P2()}));
    // Two targets went in, but the hero gets no entry, and asking for its bonus gives 0.
    ASSERT_EQ(attack->Data().size(), 1u);
    EXPECT_EQ(attack->GetBonusDamage(&target), 2);
    EXPECT_EQ(attack->GetBonusHealth(&target), 0);
    EXPECT_EQ(attack->GetBonusDamage(&w.P2()), 0);

    auto health = std::dynamic_pointer_cast<BonusStatsResult>(
        w.Apply(KindsWorld::Slot(w.Make<UpdateMaxHealth>(), 3), source, target));
    EXPECT_EQ(health->GetBonusHealth(&target), 3);
}

TEST_F(StatKindsTest, RageIsReplacedNotAddedAndCountsOnlyWhileWounded)
{
    auto rage = w.Make<Rage>();
    w.Apply(KindsWorld::Slot(rage, 2), source, target);
    // The second value overwrites the first, so 3 remains and not 5. It adds nothing until the
    // card is hurt: attack is 3 at full health and 3 + 3 = 6 after one point of damage.
    w.Apply(KindsWorld::Slot(rage, 3), source, target);
    EXPECT_EQ(target.rageAttack, 3);
    EXPECT_EQ(target.CurrentAttack(), 3);
    target.ReceiveDamage(1, DamageType::Minion);
    EXPECT_EQ(target.CurrentAttack(), 6);
}

TEST_F(StatKindsTest, WeakeningDropsTheAttackBonuses)
{
    // Both bonuses are set by hand so that the weakening has something to clear; attack must end
    // at 1, not at 1 + 4.
    target.AddToBonusAttack(4);
    target.SetRageAttack(2);
    w.Apply(KindsWorld::Slot(w.Make<WeakenAttack>(), 1), source, target);
    EXPECT_TRUE(target.HasStatus(Card::Status::WeakenAttack));
    EXPECT_EQ(target.bonusAttack, 0);
    EXPECT_EQ(target.rageAttack, 0);
    EXPECT_EQ(target.CurrentAttack(), 1);
}

TEST_F(StatKindsTest, HeavyArmorTakesNothingFromTowersAndMoreFromMinions)
{
    auto armor = w.Make<HeavyArmor>();
    EXPECT_FALSE(armor->CanApplyTo(w.P2(), source));
    EXPECT_FALSE(armor->CanApplyTo(*w.P2().TowerLeft(), source));
    w.Apply(KindsWorld::Slot(armor, 25), source, target);
    // Raises health to 16, so that the card survives the hit of 12 below.
    target.AddToBonusHealth(10);
    EXPECT_TRUE(target.HasStatus(Card::Status::HeavyArmor));
    // The slot value acts as a percentage: 10 plus 25 percent is 12.5, which comes out as 12.
    // Tower and hero damage return 0, so health ends at 4.
    EXPECT_EQ(target.ReceiveDamage(10, DamageType::Minion), 12);
    EXPECT_EQ(target.ReceiveDamage(5, DamageType::Tower), 0);
    EXPECT_EQ(target.ReceiveDamage(5, DamageType::Hero), 0);
    EXPECT_EQ(target.health, 16 - 12);
}

// A card whose description carries a CombatHardening slot, with `earlierPlays` copies of it
// already returned to its owner's deck.
Card& HardenedCard(KindsWorld& w, std::shared_ptr<CombatHardening> kind, int earlierPlays,
                   bool onTable)
{
    CardDescription& description = w.Describe(2, 3, 5);
    // The slot goes in before any card is built, so the deck copies and the returned card come
    // from a description that already has it.
    description.applyOnCast.push_back(KindsWorld::Slot(kind, 1));
    DeckCardList& deck = w.P1().Deck();
    while (deck.Count() > 6)
        deck.TakeNextCard(*w.board);
    for (int i = 0; i < earlierPlays; ++i)
        deck.ReturnToBottom(std::make_shared<Card>(description));
    if (onTable)
        return w.Minion(w.P1(), CardPosition::TableLeft, description);
    return w.InHand(w.P1(), description);
}

TEST(CombatHardeningKind, GrowsWithEarlierUsesOnlyInTheAspectsItIsSetFor)
{
    struct Case {
        const char* name;
        bool attack, health, mana;
        int earlierPlays;
        bool onTable;
        int bonusAttack, bonusHealth, cost;
    };
    // Each counted play is worth the slot value 1. On the table one of the three copies stands for
    // the card's own play, so 3 - 1 = 2 count and the cost is 5 - 2 = 3.
    const Case cases[] = {
        {"first use grants nothing", true, true, true, 0, false, 0, 0, 5},
        {"two earlier plays, in hand", true, true, true, 2, false, 2, 2, 3},
        {"own copy on the table does not count", true, true, true, 3, true, 2, 2, 3},
        {"attack only", true, false, false, 2, false, 2, 0, 5},
        {"mana only", false, false, true, 2, false, 0, 0, 3},
    };
    for (const Case& c : cases) {
        KindsWorld w;
        auto kind = w.Make<CombatHardening>();
        kind->applyOnAttack = c.attack;
        kind->applyOnHealth = c.health;
        kind->applyOnMana = c.mana;
        Card& card = HardenedCard(w, kind, c.earlierPlays, c.onTable);
        // These three are read before the ability is applied: they are worked out from the deck,
        // not from bonuses stored on the card.
        EXPECT_EQ(card.ManaCost(), c.cost) << c.name;
        EXPECT_EQ(AbilityHelper::CalcStartingAttackBonus(card), c.bonusAttack) << c.name;
        EXPECT_EQ(AbilityHelper::CalcStartingHealthBonus(card), c.bonusHealth) << c.name;

        // The hardening slot was pushed last, so back() finds it. The card is both source and
        // target, and the applied bonus must equal the one calculated above.
        auto result = std::dynamic_pointer_cast<BonusStatsResult>(
            w.Apply(card.Description()->applyOnCast.back(), card, card));
        EXPECT_EQ(card.bonusAttack, c.bonusAttack) << c.name;
        EXPECT_EQ(card.bonusHealth, c.bonusHealth) << c.name;
        EXPECT_EQ(result->GetBonusDamage(&card), c.bonusAttack) << c.name;
        EXPECT_EQ(result->GetBonusHealth(&card), c.bonusHealth) << c.name;
    }
}

} // namespace
} // namespace qel::test
