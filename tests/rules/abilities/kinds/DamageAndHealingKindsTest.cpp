/*
 * Checks the kinds that change health directly: ability damage, healing, sharing health out evenly
 * and killing below a limit. Each test places entities with chosen health, applies one kind
 * through a slot, then compares the health left with the numbers in the returned record. The two
 * can differ, since a shield, a maximum or a destroyed tower changes what reaches the entity.
 * Execution returns no record, so its test looks at where the cards ended up.
 */
#include "rules/KindsTestSupport.h"

#include "rules/abilities/kinds/AbilityAttack.h"
#include "rules/abilities/kinds/Attack.h"
#include "rules/abilities/kinds/Equality.h"
#include "rules/abilities/Execution.h"
#include "rules/abilities/kinds/Heal.h"
#include "rules/abilities/HealthUpdateResult.h"
#include "rules/board/Tower.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

TEST(AbilityAttackKind, DamageTypeFollowsWhereTheSourceStandsAndMagicImmuneIsSkipped)
{
    KindsWorld w;
    auto kind = w.Make<AbilityAttack>();
    const CardAbility slot = KindsWorld::Slot(kind, 4);
    Card& armored = w.Minion(w.P2(), CardPosition::TableLeft, 1, 20);
    armored.AddStatus(Card::Status::HeavyArmor);
    // The increase of 50 percent applies only to some damage types, which is what separates the
    // two casts below: 4 from the hand takes 20 to 16, while 4 from the table becomes 6 and takes
    // 16 to 10.
    armored.SetReceivedDamageIncrease(50);
    Card& immune = w.Minion(w.P2(), CardPosition::TableLeft, 1, 20);
    immune.AddStatus(Card::Status::MagicImmune);

    Card& inHand = w.InHand(w.P1(), w.Describe(0, 0));
    auto fromHand = std::dynamic_pointer_cast<Attack::AttackResult>(
        w.Apply(slot, inHand, {&armored, &immune}));
    EXPECT_EQ(armored.health, 16); // Ability damage: no heavy-armour increase
    EXPECT_EQ(fromHand->GetDamageForTarget(&armored), 4);
    EXPECT_EQ(immune.health, 20);
    // The immune card gets no entry at all, unlike a shielded card, which is recorded with 0
    // damage.
    EXPECT_EQ(fromHand->Attacks().size(), 1u);

    Card& onTable = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    w.Apply(slot, onTable, armored);
    EXPECT_EQ(armored.health, 10); // MinionAbility damage: 4 + 50%
}

TEST(AbilityAttackKind, ADivineShieldAbsorbsAndTheRecordSaysSo)
{
    KindsWorld w;
    Card& source = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    Card& shielded = w.Minion(w.P2(), CardPosition::TableLeft, 1, 5);
    shielded.AddStatus(Card::Status::DivineShield);
    auto result = std::dynamic_pointer_cast<Attack::AttackResult>(
        w.Apply(KindsWorld::Slot(w.Make<AbilityAttack>(), 3), source, shielded));
    EXPECT_EQ(shielded.health, 5);
    EXPECT_FALSE(shielded.HasStatus(Card::Status::DivineShield));
    // One entry with 0 damage: the shield used itself up on the hit, so the attack took place but
    // cost no health.
    ASSERT_EQ(result->Attacks().size(), 1u);
    EXPECT_EQ(result->GetDamageForTarget(&shielded), 0);
}

TEST(HealKind, HealsEachKindOfEntityUpToItsMaximumAndRecordsTheValue)
{
    KindsWorld w;
    Card& source = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    Card& wounded = w.Minion(w.P1(), CardPosition::TableLeft, 1, 6);
    // This leaves 2 of 6 health, so healing 3 gives 5 and stays under the maximum. The tower below
    // starts at 14 and stops at its maximum of 15 instead of reaching 17.
    wounded.ReceiveDamage(4, DamageType::Minion);
    w.P1().Health = 20;
    w.P1().TowerLeft()->Health = 14;
    Tower& destroyed = *w.P1().TowerRight();
    destroyed.ReceiveDamage(15, DamageType::Minion);
    w.Drain();

    auto result = std::dynamic_pointer_cast<Heal::HealResult>(
        w.Apply(KindsWorld::Slot(w.Make<Heal>(), 3), source,
                {&wounded, &w.P1(), w.P1().TowerLeft(), &destroyed, w.P1().TableLeft()}));

    EXPECT_EQ(wounded.health, 5);
    EXPECT_EQ(w.P1().Health, 23);
    EXPECT_EQ(w.P1().TowerLeft()->Health, 15);
    EXPECT_EQ(destroyed.Health, 0);
    EXPECT_TRUE(destroyed.Destroyed);
    // The record holds the value of the slot, not the health gained: the destroyed tower and the
    // table quarter gain nothing and are still listed with 3.
    for (GameEntity* target : {static_cast<GameEntity*>(&wounded), static_cast<GameEntity*>(&destroyed),
                               static_cast<GameEntity*>(w.P1().TableLeft())})
        EXPECT_EQ(result->GetHealForTarget(target), 3);
    EXPECT_EQ(result->Attacks().size(), 5u);
}

TEST(EqualityKind, SharesHealthEvenlyWeakestFirstAndCapsTowers)
{
    KindsWorld w;
    Card& source = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    auto kind = w.Make<Equality>();
    const CardAbility slot = KindsWorld::Slot(kind);

    Card& nine = w.Minion(w.P2(), CardPosition::TableLeft, 1, 9);
    Card& one = w.Minion(w.P2(), CardPosition::TableLeft, 1, 1);
    Card& two = w.Minion(w.P2(), CardPosition::TableLeft, 1, 2);
    std::vector<GameEntity*> targets{&nine, &one, &two};
    // ApplyTo is called directly because it sorts the given vector in place, weakest first, and
    // the test checks that order. The total of 9 + 1 + 2 is 12, so each of the three ends at 4.
    auto result = std::dynamic_pointer_cast<HealthUpdateResult>(kind->ApplyTo(targets, source, slot));
    w.Drain();
    EXPECT_EQ((std::vector<GameEntity*>{&one, &two, &nine}), targets);
    EXPECT_EQ(one.health, 4);
    EXPECT_EQ(two.health, 4);
    EXPECT_EQ(nine.health, 4);
    EXPECT_EQ(result->GetHealthUpdate(&one), 3);
    EXPECT_EQ(result->GetHealthUpdate(&two), 2);
    EXPECT_EQ(result->GetHealthUpdate(&nine), -5);

    Tower& tower = *w.P2().TowerLeft();
    tower.Health = 10;
    // The hero has 25 here, so the total is 35. The tower is weaker and goes first: its rounded-up
    // share of 18 is capped at 15, and the 20 left over goes to the hero.
    auto capped = std::dynamic_pointer_cast<HealthUpdateResult>(
        w.Apply(slot, source, {&w.P2(), &tower}));
    EXPECT_EQ(tower.Health, 15);
    EXPECT_EQ(w.P2().Health, 20);
    EXPECT_EQ(capped->GetHealthUpdate(&tower), 5);
    EXPECT_EQ(capped->GetHealthUpdate(&w.P2()), -5);
}

TEST(EqualityKind, TheWeakestTakesTheRoundedUpShareAndADestroyedTowerIsNeverATarget)
{
    KindsWorld w;
    Card& source = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    auto kind = w.Make<Equality>();
    Card& strong = w.Minion(w.P2(), CardPosition::TableLeft, 1, 4);
    Card& weak = w.Minion(w.P2(), CardPosition::TableLeft, 1, 1);
    // The total of 5 does not split evenly between two, so the weaker card takes 3 and the
    // stronger one 2.
    w.Apply(KindsWorld::Slot(kind), source, {&strong, &weak});
    EXPECT_EQ(weak.health, 3);
    EXPECT_EQ(weak.CurrentMaxHealth(), 3); // a gain above the maximum is bonus health
    EXPECT_EQ(strong.health, 2);

    Tower& tower = *w.P2().TowerRight();
    tower.ReceiveDamage(15, DamageType::Minion);
    EXPECT_FALSE(kind->CanApplyTo(tower, source));
    EXPECT_TRUE(kind->CanApplyTo(*w.P2().TowerLeft(), source));
}

TEST(ExecutionKind, KillsUpToTheValueAndNeverTouchesMagicImmuneCards)
{
    KindsWorld w;
    Card& source = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    auto kind = w.Make<Execution>();
    Card& three = w.Minion(w.P2(), CardPosition::TableLeft, 1, 3);
    Card& four = w.Minion(w.P2(), CardPosition::TableLeft, 1, 4);
    Card& immune = w.Minion(w.P2(), CardPosition::TableRight, 1, 1);
    immune.AddStatus(Card::Status::MagicImmune);

    // The limit is inclusive: with value 3 the card at 3 health dies and the card at 4 stays on
    // the table.
    EXPECT_EQ(w.Apply(KindsWorld::Slot(kind, 3), source, {&three, &four}), nullptr);
    EXPECT_EQ(three.Location().Position, CardPosition::Graveyard);
    EXPECT_EQ(four.Location().Position, CardPosition::TableLeft);
    EXPECT_FALSE(kind->CanApplyTo(immune, source));
    // CanApplyTo is not given the slot and cannot know its value, so a card too healthy to be
    // killed is still a legal target. Health is compared only when the kind is applied.
    EXPECT_TRUE(kind->CanApplyTo(four, source));
    EXPECT_TRUE(kind->CanApplyTo(w.P2(), source));
}

} // namespace
} // namespace qel::test
