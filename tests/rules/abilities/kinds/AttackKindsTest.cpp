/*
 * Runs the plain attack on a small board and checks the damage dealt, the damage struck back and
 * which targets are allowed. The damage tests apply a slot, then read the result record or the
 * health left on both sides. The targeting tests ask the kind directly and apply nothing. Each
 * test gets a new fixture and so its own world, in which heroes strike back for 4 and towers for
 * 2.
 */
#include "rules/KindsTestSupport.h"

#include "rules/abilities/kinds/Attack.h"
#include "rules/abilities/kinds/StatusAbility.h"
#include "rules/board/Tower.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class AttackKindsTest : public ::testing::Test {
protected:
    // The order of these members matters: attack is made by w and slot wraps attack, and members
    // are initialised in the order they are declared.
    KindsWorld w;
    std::shared_ptr<Attack> attack = w.Make<Attack>();
    CardAbility slot = KindsWorld::Slot(attack);
};

TEST_F(AttackKindsTest, InitiativeDoublesOneStrikeAndStrikeBackUsesTheAttackBeforeTheHit)
{
    Card& attacker = w.Minion(w.P1(), CardPosition::TableLeft, 2, 10);
    Card& target = w.Minion(w.P2(), CardPosition::TableLeft, 3, 10);
    attacker.AddStatus(Card::Status::Initiative);
    target.AddStatus(Card::Status::Enrage); // its attack grows by the damage it takes

    // Initiative turns 2 attack into 4, so the target drops from 10 to 6. Enrage raises the
    // target's attack by those 4, but the strike back uses the 3 it had before the hit, leaving
    // the attacker at 7.
    auto result = std::dynamic_pointer_cast<Attack::AttackResult>(w.Apply(slot, attacker, target));

    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetDamageForTarget(&target), 4);
    EXPECT_EQ(result->GetReceivedDamageForTarget(&target), 3);
    EXPECT_EQ(target.health, 6);
    EXPECT_EQ(attacker.health, 7);
    EXPECT_FALSE(attacker.HasStatus(Card::Status::Initiative));
    EXPECT_EQ(attacker.actionsInRound, 1);

    w.Apply(slot, attacker, target);
    EXPECT_EQ(target.health, 4);         // 2 now: the doubling was spent
    EXPECT_EQ(attacker.health, 7 - 7);   // 3 + 4 enrage
}

TEST_F(AttackKindsTest, StrikeBackComesFromHeroesAndTowersButNotThroughHeavyArmor)
{
    struct Case {
        const char* name;
        bool heavyArmor;
        bool atHero;
        int expectedHealth;
    };
    const Case cases[] = {
        {"tower hits back 2", false, false, 8},
        {"hero hits back 4", false, true, 6},
        {"heavy armour ignores the tower", true, false, 10},
        {"heavy armour ignores the hero", true, true, 10},
    };
    for (const Case& c : cases) {
        // A new world for each row, so the attacker starts at 10 health and the tower and hero are
        // untouched by earlier rows.
        KindsWorld world;
        Card& attacker = world.Minion(world.P1(), CardPosition::TableLeft, 3, 10);
        if (c.heavyArmor)
            attacker.AddStatus(Card::Status::HeavyArmor);
        // Both branches are cast to the common base because Hero and Tower are different types and
        // the conditional needs one.
        GameEntity& target = c.atHero ? static_cast<GameEntity&>(world.P2())
                                      : static_cast<GameEntity&>(*world.P2().TowerLeft());
        world.Apply(KindsWorld::Slot(world.Make<Attack>()), attacker, target);
        EXPECT_EQ(attacker.health, c.expectedHealth) << c.name;
    }
}

TEST_F(AttackKindsTest, AttackingATableQuarterTakesNothingBack)
{
    Card& attacker = w.Minion(w.P1(), CardPosition::TableLeft, 3, 10);
    w.Apply(slot, attacker, *w.P2().TableLeft());
    EXPECT_EQ(attacker.health, 10);
    // The attack still uses up the attacker's action, although nothing struck back.
    EXPECT_EQ(attacker.actionsInRound, 1);
}

TEST_F(AttackKindsTest, RestrictionsAndZeroAttackDecideWhatCanBeTargeted)
{
    struct Case {
        const char* name;
        int attack;
        Card::Status status;
        bool minion, tower, hero;
    };
    const Case cases[] = {
        {"free attacker", 2, Card::Status::None, true, true, true},
        {"cannot attack players", 2, Card::Status::CantAttackPlayer, true, false, false},
        {"cannot attack minions", 2, Card::Status::CantAttackMinion, false, true, true},
        {"no attack", 0, Card::Status::None, false, false, false},
    };
    Card& enemy = w.Minion(w.P2(), CardPosition::TableLeft, 1, 1);
    for (const Case& c : cases) {
        // Each row adds its attacker to the same line. A line holds four minions, so these four
        // rows fill it.
        Card& attacker = w.Minion(w.P1(), CardPosition::TableRight, c.attack, 3);
        attacker.AddStatus(c.status);
        EXPECT_EQ(attack->CanApplyTo(enemy, attacker), c.minion) << c.name;
        EXPECT_EQ(attack->CanApplyTo(*w.P2().TowerLeft(), attacker), c.tower) << c.name;
        EXPECT_EQ(attack->CanApplyTo(w.P2(), attacker), c.hero) << c.name;
    }
}

TEST_F(AttackKindsTest, FutureRestrictionsAreReadFromTheOnCastSlots)
{
    CardDescription& defender = w.Describe(3, 7);
    defender.applyOnCast.push_back(KindsWorld::Slot(w.Make<CantAttackPlayer>()));
    CardDescription& ram = w.Describe(4, 5);
    ram.applyOnCast.push_back(KindsWorld::Slot(w.Make<CantAttackMinion>()));
    Card& enemy = w.Minion(w.P2(), CardPosition::TableLeft, 1, 1);
    Card& inHandDefender = w.InHand(w.P1(), defender);
    Card& inHandRam = w.InHand(w.P1(), ram);

    // True means the attack will be allowed. Neither card in hand has the status yet; the ban is
    // found in the slots that run when the card is cast. Towers count with heroes as players here,
    // so the ram is allowed against minions' opposites only in reverse: minions are barred, the
    // tower is open.
    EXPECT_TRUE(Attack::CheckFutureCantAttackStatuses(inHandDefender, &enemy));
    EXPECT_FALSE(Attack::CheckFutureCantAttackStatuses(inHandDefender, &w.P2()));
    EXPECT_FALSE(Attack::CheckFutureCantAttackStatuses(inHandRam, &enemy));
    EXPECT_TRUE(Attack::CheckFutureCantAttackStatuses(inHandRam, w.P2().TowerRight()));
    // A null attacker carries no restriction, so the check passes.
    EXPECT_TRUE(Attack::CheckCantAttackStatuses(nullptr, true, true));
}

TEST_F(AttackKindsTest, ReturnDamageNamesWhoStrikesBack)
{
    Card& enemy = w.Minion(w.P2(), CardPosition::TableLeft, 5, 5);
    DamageType type = DamageType::Undefined;
    EXPECT_EQ(Attack::GetEntityReturnDamage(&w.P2(), type), 4);
    EXPECT_EQ(type, DamageType::Hero);
    EXPECT_EQ(Attack::GetEntityReturnDamage(w.P2().TowerLeft(), type), 2);
    EXPECT_EQ(type, DamageType::Tower);
    EXPECT_EQ(Attack::GetEntityReturnDamage(&enemy, type), 5);
    EXPECT_EQ(type, DamageType::Minion);
    // The type is an output that is written even when nothing strikes back: the quarter replaces
    // the Minion left by the previous call with Undefined.
    EXPECT_EQ(Attack::GetEntityReturnDamage(w.P2().TableLeft(), type), 0);
    EXPECT_EQ(type, DamageType::Undefined);
    EXPECT_EQ(Attack::GetEntityReturnDamage(nullptr, type), 0);
}

} // namespace
} // namespace qel::test
