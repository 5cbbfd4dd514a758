/*
 * Checks abilities that put a status on a card and abilities that set up an aura for one player's
 * side. Status kinds are applied to single cards and read back from the card and the
 * StatusAbilityResult. Auras are kept by the AurasManager of the side their carrier stands on, and
 * the tests read their effect through other cards' attack, health or mana cost. Drain lets queued
 * actions finish where a test depends on them, such as a death or a change of position.
 */
#include "rules/KindsTestSupport.h"

#include "rules/abilities/kinds/AuraAbility.h"
#include "rules/cards/AurasManager.h"
#include "rules/abilities/kinds/StatusAbility.h"
#include "rules/abilities/StatusAbilityResult.h"
#include "rules/abilities/kinds/UpdateAttack.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

TEST(StatusKinds, EachKindSetsItsOwnStatusOnCardsOnly)
{
    KindsWorld w;
    const std::pair<std::shared_ptr<const Ability>, Card::Status> cases[] = {
        {w.Make<DivineShield>(), Card::Status::DivineShield},
        {w.Make<Tount>(), Card::Status::Taunt},
        {w.Make<Enrage>(), Card::Status::Enrage},
        {w.Make<Initiative>(), Card::Status::Initiative},
        {w.Make<Silence>(), Card::Status::Silence},
        {w.Make<MagicImmune>(), Card::Status::MagicImmune},
        {w.Make<CantAttackMinion>(), Card::Status::CantAttackMinion},
        {w.Make<CantAttackPlayer>(), Card::Status::CantAttackPlayer},
    };
    Card& source = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    for (const auto& [kind, status] : cases) {
        // A new card per case starts without statuses, so comparing the whole set shows that the
        // kind adds its own status and no other.
        Card& card = w.Minion(w.P2(), CardPosition::TableLeft, 1, 3);
        auto result = std::dynamic_pointer_cast<StatusAbilityResult>(
            w.Apply(KindsWorld::Slot(kind), source, {&card, &w.P2()}));
        EXPECT_EQ(card.statuses, status) << ToString(status);
        // The hero was a target as well but leaves no record; the single entry belongs to the
        // card.
        ASSERT_EQ(result->Statuses().size(), 1u) << ToString(status);
        EXPECT_EQ(result->Statuses()[0].target, &card);
        EXPECT_EQ(result->Statuses()[0].status, status);
        // Clears the lane before the next case, so the eight cards do not pile up in it. The card
        // is the only one there, hence back().
        w.board->GetTableCards(CardPosition::TableLeft, CardSide::Player2, false, false).back()
            ->RemoveFromBoard();
    }
}

TEST(StatusKinds, SilenceFirstDispelsTheCardAndItsAuras)
{
    KindsWorld w;
    Card& source = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    Card& carrier = w.Minion(w.P2(), CardPosition::TableLeft, 2, 4);
    Card& ally = w.Minion(w.P2(), CardPosition::TableRight, 2, 4);
    // The carrier bears the aura itself, so the ally's attack of 2 + 2 = 4 depends on a card that
    // is about to be silenced.
    w.Apply(KindsWorld::Slot(w.Make<BonusAttackAura>(), 2), carrier, carrier);
    carrier.AddStatus(Card::Status::Taunt);
    carrier.AddStatus(Card::Status::DivineShield);
    carrier.AddStatus(Card::Status::Enrage);
    carrier.AddToBonusAttack(3);
    w.Drain();
    ASSERT_EQ(ally.CurrentAttack(), 4);

    w.Apply(KindsWorld::Slot(w.Make<Silence>()), source, carrier);

    // Taunt survives the dispel, while DivineShield and Enrage go, and Silence is added after the
    // clearing.
    EXPECT_EQ(carrier.statuses, Card::Status::Taunt | Card::Status::Silence);
    EXPECT_EQ(carrier.bonusAttack, 0);
    EXPECT_TRUE(w.P2().GetAurasManager()->Auras().empty());
    // With the aura gone the ally is back at 2. The carrier loses both its bonus of 3 and its own
    // aura's 2, so 7 falls to 2.
    EXPECT_EQ(ally.CurrentAttack(), 2);
    EXPECT_EQ(carrier.CurrentAttack(), 2);
}

TEST(StatusKinds, TauntOnATauntingCardStillQueuesAPositionUpdate)
{
    KindsWorld w;
    Card& source = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    Card& first = w.Minion(w.P2(), CardPosition::TableLeft, 1, 3);
    Card& taunting = w.Minion(w.P2(), CardPosition::TableLeft, 1, 3);
    taunting.AddStatus(Card::Status::Taunt);
    w.Drain();
    // The taunting card was placed second, so index 0 shows that gaining Taunt moved it to the
    // front.
    ASSERT_EQ(taunting.Location().Index, 0);
    // Break the order by hand: only a fresh position update puts the taunting card first.
    taunting.Location().Index = 1;
    first.Location().Index = 0;
    auto kind = w.Make<Tount>();
    w.Apply(KindsWorld::Slot(kind), source, taunting);
    // No Drain is needed here: the position update has taken effect by the time Apply returns. The
    // status itself does not change, so the new order is the only visible result.
    EXPECT_EQ(taunting.Location().Index, 0);
    EXPECT_EQ(first.Location().Index, 1);
    EXPECT_EQ(taunting.statuses, Card::Status::Taunt);
}

// The manager is player one's, bound once the world exists. Tests that need the other side ask for
// its manager themselves.
class AuraKindsTest : public ::testing::Test {
protected:
    KindsWorld w;
    AurasManager& auras = *w.P1().GetAurasManager();
};

TEST_F(AuraKindsTest, BonusAttackReachesTheWholeTableSideIncludingItsCarrierAndLaterArrivals)
{
    Card& carrier = w.Minion(w.P1(), CardPosition::TableLeft, 1, 3);
    Card& right = w.Minion(w.P1(), CardPosition::TableRight, 1, 3);
    Card& enemy = w.Minion(w.P2(), CardPosition::TableLeft, 1, 3);
    Card& inHand = w.InHand(w.P1(), w.Describe(1, 3));
    auto result = std::dynamic_pointer_cast<AuraAbility::AuraResult>(
        w.Apply(KindsWorld::Slot(w.Make<BonusAttackAura>(), 2), carrier, carrier));

    ASSERT_TRUE(result->aura.has_value());
    EXPECT_EQ(result->aura->GetAuraType(), AuraType::attack_bonus);
    EXPECT_EQ(result->aura->Target(), &carrier);
    // The carrier counts as part of its own side: 1 + 2 = 3. The enemy and the card in the hand
    // stay at 1.
    EXPECT_EQ(carrier.CurrentAttack(), 3);
    EXPECT_EQ(right.CurrentAttack(), 3);
    EXPECT_EQ(enemy.CurrentAttack(), 1);
    EXPECT_EQ(inHand.CurrentAttack(), 1);
    // Placed after the aura was set up, and raised to 3 without another Apply.
    Card& later = w.Minion(w.P1(), CardPosition::TableRight, 1, 3);
    EXPECT_EQ(later.CurrentAttack(), 3);
}

TEST_F(AuraKindsTest, ManaCostReductionReachesTheHandOnlyAndNeverGoesBelowZero)
{
    Card& carrier = w.Minion(w.P1(), CardPosition::TableLeft, 1, 3);
    Card& cheap = w.InHand(w.P1(), w.Describe(1, 1, 1));
    Card& dear = w.InHand(w.P1(), w.Describe(1, 1, 5));
    Card& enemyCard = w.InHand(w.P2(), w.Describe(1, 1, 5));
    w.Apply(KindsWorld::Slot(w.Make<ReduceManaCostAura>(), 2), carrier, carrier);
    // The cost stops at zero: 1 - 2 would be -1. The dearer card shows the full reduction, 5 - 2 =
    // 3.
    EXPECT_EQ(cheap.ManaCost(), 0);
    EXPECT_EQ(dear.ManaCost(), 3);
    EXPECT_EQ(enemyCard.ManaCost(), 5);
    // Only the position is changed by hand, and the cost is 5 again at once, so the reduction
    // depends on where the card is now.
    dear.Location().Position = CardPosition::TableRight; // left the hand
    EXPECT_EQ(dear.ManaCost(), 5);
}

TEST_F(AuraKindsTest, HealthAurasAddUpAndRemovingOneCapsOnlyWhereNeeded)
{
    Card& a = w.Minion(w.P1(), CardPosition::TableLeft, 1, 4);
    Card& b = w.Minion(w.P1(), CardPosition::TableLeft, 1, 4);
    Card& wounded = w.Minion(w.P1(), CardPosition::TableRight, 1, 4);
    // Leaves 1 of 4 health, so the healing by each aura can be told apart from the higher maximum.
    wounded.ReceiveDamage(3, DamageType::Minion);
    auto kind = w.Make<BonusHealthAura>();
    w.Apply(KindsWorld::Slot(kind, 2), a, a);
    w.Apply(KindsWorld::Slot(kind, 1), b, b);
    // Both auras cover both lanes and add up: 4 + 2 + 1 = 7.
    EXPECT_EQ(a.CurrentMaxHealth(), 7);
    EXPECT_EQ(a.health, 7);          // each new aura heals by its value
    EXPECT_EQ(wounded.health, 4);    // 1 + 2 + 1

    std::vector<AuraType> removed;
    w.board->Events.AuraRemoved.Subscribe([&removed](const Aura& aura) {
        removed.push_back(aura.GetAuraType());
    });
    // An aura is removed by naming its carrier. The maximum falls from 7 to 5, and b, who had 7
    // health, is capped at 5.
    auras.RemoveAura(a);
    EXPECT_EQ(removed, std::vector<AuraType>{AuraType::health_bonus});
    EXPECT_EQ(b.CurrentMaxHealth(), 5);
    EXPECT_EQ(b.health, 5);
    EXPECT_EQ(wounded.health, 4);    // below the new maximum of 5: unchanged
    ASSERT_EQ(auras.Auras().size(), 1u);
    EXPECT_EQ(auras.Auras()[0].Target(), &b);
}

TEST_F(AuraKindsTest, AnAuraLeavesWithItsCarrier)
{
    Card& carrier = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    Card& ally = w.Minion(w.P1(), CardPosition::TableLeft, 1, 3);
    w.Apply(KindsWorld::Slot(w.Make<BonusAttackAura>(), 2), carrier, carrier);
    // Without this check the final attack of 1 would prove nothing, as the ally starts at 1.
    ASSERT_EQ(ally.CurrentAttack(), 3);
    carrier.ReceiveDamage(5, DamageType::Minion);
    w.Drain(); // the die action takes it off the table
    EXPECT_EQ(carrier.Location().Position, CardPosition::Graveyard);
    EXPECT_TRUE(auras.Auras().empty());
    EXPECT_EQ(ally.CurrentAttack(), 1);
}

TEST_F(AuraKindsTest, DelayedAttacksMakeTheWholeSideAttackOnlyAtTurnEnd)
{
    Card& carrier = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    Card& inHand = w.InHand(w.P1(), w.Describe(1, 1));
    Card& enemy = w.Minion(w.P2(), CardPosition::TableLeft, 1, 1);
    w.Apply(KindsWorld::Slot(w.Make<DelayedAttacksAura>()), carrier, carrier);
    EXPECT_TRUE(carrier.AttackOnlyOnTurnEnd());
    // Unlike the attack bonus, this aura also covers cards in the hand. Its slot needs no value.
    EXPECT_TRUE(inHand.AttackOnlyOnTurnEnd());
    EXPECT_FALSE(enemy.AttackOnlyOnTurnEnd());
    EXPECT_TRUE(auras.GetAura(inHand, AuraType::delayed_attacks));
}

TEST_F(AuraKindsTest, AnAuraAimedAtACardInTheHandIsRefused)
{
    Card& inHand = w.InHand(w.P1(), w.Describe(1, 1));
    Card& onTable = w.Minion(w.P1(), CardPosition::TableRight, 1, 1);
    auto kind = w.Make<BonusHealthAura>();
    // The first argument is the target, the second the source. A card in the hand is refused, but
    // a card on the table or a whole lane is accepted.
    EXPECT_FALSE(kind->CanApplyTo(inHand, onTable));
    EXPECT_TRUE(kind->CanApplyTo(onTable, onTable));
    EXPECT_TRUE(kind->CanApplyTo(*w.P1().TableLeft(), onTable));
}

TEST_F(AuraKindsTest, AurasOfEachSideStayOnTheirSide)
{
    Card& mine = w.Minion(w.P1(), CardPosition::TableLeft, 1, 1);
    Card& theirs = w.Minion(w.P2(), CardPosition::TableLeft, 1, 1);
    // An aura aimed at an enemy card stands on the enemy's side.
    w.Apply(KindsWorld::Slot(w.Make<BonusAttackAura>(), 3), mine, theirs);
    // The target decides the side, not the source: player one's manager stays empty although its
    // card cast the aura, and the enemy card gains 1 + 3 = 4.
    EXPECT_TRUE(auras.Auras().empty());
    EXPECT_EQ(w.P2().GetAurasManager()->GetAuraValue(theirs, AuraType::attack_bonus), 3);
    EXPECT_EQ(theirs.CurrentAttack(), 4);
    EXPECT_EQ(mine.CurrentAttack(), 1);
}

} // namespace
} // namespace qel::test
