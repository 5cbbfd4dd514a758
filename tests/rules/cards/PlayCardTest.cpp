/*
 * Tests the rules for playing a card on a small board where it is the first player's turn: whether
 * a card may be played, which slot is aimed, and what a play leaves in the battle queue. Playing
 * only queues work, so tests either inspect the queue before Drain or check the results after it.
 */
#include "rules/AbilityTestBoard.h"

#include "foundation/core/GameException.h"
#include "rules/actions/ApplyAttackAction.h"
#include "rules/cards/PlayCard.h"
#include "rules/actions/PlayCardAction.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class PlayCardTest : public ::testing::Test {
protected:
    std::shared_ptr<const Ability> touch = std::make_shared<TouchAbility>("Touch");
    AbilityTestBoard t;

    // Counts attacks still waiting in the queue, so it must be called after Play and before Drain.
    int HeldAttacks() const
    {
        int count = 0;
        for (IAction* action : t.board->BattleQueue.FullQueue())
            count += dynamic_cast<ApplyAttackAction*>(action) ? 1 : 0;
        return count;
    }
};

TEST_F(PlayCardTest, CanPlayChecksTurnThenPositionThenMana)
{
    auto three = t.Creature("three", 3, 1, 1);
    Card& mine = t.PutInHand(three, *t.p1);
    Card& theirs = t.PutInHand(three, *t.p2);
    Card& onTable = t.PutOnTable(three, *t.p1, CardPosition::TableLeft);

    t.p1->GetManaPool().SetCurrentMana(3);
    EXPECT_TRUE(PlayCard::CanPlay(mine).IsNull());
    t.p1->GetManaPool().SetCurrentMana(2);
    EXPECT_EQ(PlayCard::CanPlay(mine).Code(), "PlayError::NotEnoughManaError");
    // This card is also too expensive at 2 mana, yet the position error is the one returned, which
    // shows that position is checked before mana.
    EXPECT_EQ(PlayCard::CanPlay(onTable).Code(), "PlayError::WrongPositionError");
    t.p2->GetManaPool().SetCurrentMana(0);
    // The opponent has 0 mana for a card that costs 3, so the turn error shows that the turn is
    // checked before mana.
    EXPECT_EQ(PlayCard::CanPlay(theirs).Code(), "PlayError::WrongTurnError");
}

TEST_F(PlayCardTest, AimingSlotIsTheFirstNeedingATarget)
{
    auto description = t.Creature("aim", 1, 1, 1);
    EXPECT_EQ(PlayCard::FindAbilityForTargeting(t.PutInHand(description, *t.p1)), nullptr);
    EXPECT_TRUE(PlayCard::CanPlayAt(t.PutInHand(description, *t.p1), nullptr).IsDefaultError());

    description->applyOnCast.push_back(Slot(touch, AreaOfEffect::Self));
    description->applyOnCast.push_back(Slot(touch, AreaOfEffect::Quarter));
    description->applyOnCast.push_back(Slot(touch, AreaOfEffect::Single));
    Card& card = t.PutInHand(description, *t.p1);
    // Self at index 0 needs no choice; Quarter at 1 and Single at 2 both do, and the earlier one
    // wins. The comparison is by address, so the result must point into the description's own
    // list.
    EXPECT_EQ(PlayCard::FindAbilityForTargeting(card), &description->ApplyOnCast()[1]);
    EXPECT_TRUE(PlayCard::CanPlayIfNoTargets(card));
}

TEST_F(PlayCardTest, MinionThatAttacksOnlyAtTurnEndQueuesNoAttack)
{
    auto eager = t.Creature("eager", 1, 1, 1);
    eager->applyOnCast.push_back(Slot(touch, AreaOfEffect::Self));
    auto patient = t.Creature("patient", 1, 1, 1);
    patient->applyOnCast.push_back(Slot(touch, AreaOfEffect::Self));
    patient->attacksOnlyOnTurnEnd = true;

    PlayCard::Play(t.PutInHand(eager, *t.p1), t.p1->TableLeft());
    EXPECT_EQ(HeldAttacks(), 1);
    // Empties the queue so that the attack of the first minion is not counted for the second.
    t.Drain();
    PlayCard::Play(t.PutInHand(patient, *t.p1), t.p1->TableLeft());
    EXPECT_EQ(HeldAttacks(), 0);
    t.Drain();
}

TEST_F(PlayCardTest, ManaForSomeCardInHand)
{
    HandCardList& hand = t.p1->AttachedHand();
    // Clears whatever the board dealt, since a leftover cheap card would spoil the answers below.
    while (!hand.IsEmpty())
        hand.Remove(hand.Cards().front().get());
    EXPECT_FALSE(PlayCard::HaveManaToPlayCard(*t.p1));
    // The cheapest card is in the middle, so 4 mana is enough only if the search goes past the
    // first card and accepts an equal cost. At 3 mana none of them fits.
    for (int cost : {5, 4, 6})
        t.PutInHand(t.Creature("c" + std::to_string(cost), cost, 1, 1), *t.p1);
    t.p1->GetManaPool().SetCurrentMana(4);
    EXPECT_TRUE(PlayCard::HaveManaToPlayCard(*t.p1));
    t.p1->GetManaPool().SetCurrentMana(3);
    EXPECT_FALSE(PlayCard::HaveManaToPlayCard(*t.p1));
}

TEST_F(PlayCardTest, ConfirmedPlayOfAnUnknownCardIsABoardInconsistency)
{
    PlayCardAction unknown(*t.board, "1_Card_99", "");
    EXPECT_FALSE(unknown.IsValidCardPlayAction());
    EXPECT_THROW(unknown.Start(), BoardInconsistencyException);
    // This id belongs to an entity on the board, but a hero and not a card, and Start throws just
    // the same.
    PlayCardAction hero(*t.board, t.p1->NetworkId(), "");
    EXPECT_THROW(hero.Start(), BoardInconsistencyException);

    auto description = t.Creature("confirmed", 2, 1, 1);
    description->applyOnCast.push_back(Slot(touch, AreaOfEffect::Self));
    Card& card = t.PutInHand(description, *t.p1);
    // The queue takes ownership of the action, and Drain runs it.
    t.board->BattleQueue.AddAction(
        std::make_unique<PlayCardAction>(*t.board, card.NetworkId(), t.p1->TableLeft()->NetworkId()),
        false);
    t.Drain();
    // The cost of 2 is taken from 10. The index of -1 below means that the card has left the hand.
    EXPECT_EQ(t.p1->GetManaPool().CurrentMana(), 8);
    EXPECT_EQ(t.p1->AttachedHand().IndexOf(&card), -1);
}

} // namespace
} // namespace qel::test
