/*
 * Changes a board between saving and restoring its state and checks that everything pictured comes
 * back, down to card objects, ids and the random seed. Take copies the parts of a board worth
 * comparing into a Picture of plain strings and numbers, so a picture taken before the push stays
 * unchanged while the board moves on. BoardStateStack does the saving and restoring, one PopState
 * for a PushState. The other tests fill a BoardState without a stack, and watch through weak
 * pointers that a used snapshot does not own cards once board and stack are gone.
 */
#include "rules/CoreTestSupport.h"

#include "rules/cards/AurasManager.h"
#include "rules/board/BoardStateStack.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/board/ManaPool.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Values are copied in, not pointers, since pointers would show the board's present state and make
// two pictures equal by accident. The order inside each list counts, so a card restored to another
// place is a difference too.
struct Picture {
    std::vector<std::string> entities;
    std::vector<std::string> table;
    std::vector<std::string> hand;
    std::vector<std::string> deck;
    std::vector<int> numbers;
    std::int64_t seed = 0;
    bool operator==(const Picture&) const = default;
};

Picture Take(const Board& board)
{
    Picture p;
    for (const GameEntity* e : board.Entities())
        p.entities.push_back(e->NetworkId());
    for (const Card* c : board.TableCards())
        p.table.push_back(c->NetworkId() + "@" + c->Location().ToString() + " hp" + std::to_string(c->health));
    const Hero& hero = *board.Player1Hero();
    for (const auto& c : hero.AttachedHand().Cards())
        p.hand.push_back(c->NetworkId() + "@" + std::to_string(c->Location().Index));
    for (const auto& c : hero.Deck().Cards())
        p.deck.push_back(c->Description()->UniqueKind() + " hp" + std::to_string(c->health));
    // A failed comparison prints bare numbers, so the order matters when reading it: hero health,
    // current mana, maximum mana, tower health, tower destroyed as 1 or 0, number of auras, deck
    // takes. Append new values at the end.
    p.numbers = {hero.Health, hero.GetManaPool().CurrentMana(), hero.GetManaPool().MaximumMana(),
                 board.Player2Hero()->TowerLeft()->Health, board.Player2Hero()->TowerLeft()->Destroyed ? 1 : 0,
                 static_cast<int>(hero.GetAurasManager()->Auras().size()), hero.Deck().TakeCounter()};
    p.seed = board.Random.seed;
    return p;
}

TEST(BoardSnapshotTest, PopPutsTheBoardBackAsItWas)
{
    test::CoreWorld world;
    auto board = world.MakeBoard(true);
    board->Random.SetSeed(5);
    Hero& hero = *board->Player1Hero();
    board->GetTurn().Init(hero);
    board->GetTurn().Start();
    // Two cards that arrived out of registration order.
    const auto& hand = hero.AttachedHand().Cards();
    // Both pointers are fetched before the loop, because each Remove shortens the list that the
    // indexes refer to.
    Card* later = hand[3].get();
    Card* earlier = hand[0].get();
    for (Card* card : {later, earlier}) {
        hero.AttachedHand().Remove(card);
        // The location is written before the event, so that whatever listens to CardInvoked meets
        // a card that is already on the table.
        card->Location() = CardLocation(CardPosition::TableLeft, CardSide::Player1, CardType::Minion, 0);
        board->Events.CardInvoked.Dispatch(card);
    }
    board->GetTurn().FillHand(hero);
    // Taken after the hand was refilled, so those draws belong to the state that the pop must
    // return to.
    const Picture before = Take(*board);

    BoardStateStack stack(*board);
    stack.PushState();
    later->ReceiveDamage(1, DamageType::Minion);
    board->ResetCardSortOrder(*later);
    earlier->ReceiveDamage(5, DamageType::Minion);
    world.Drain(*board);  // it dies and leaves the table
    hero.GetAurasManager()->AddAura(AuraType::attack_bonus, *later, 1);
    hero.AttachedHand().Remove(hand[0].get());
    board->GetTurn().FillHand(hero);  // draws: a new entity, the generator moves
    const std::string drawnId = hand.back()->NetworkId();
    hero.Health = 3;
    hero.GetManaPool().SetMaximumMana(9);
    hero.GetManaPool().SetCurrentMana(9);
    board->Player2Hero()->TowerLeft()->ReceiveDamage(20, DamageType::Minion);
    hero.Deck().Cards()[0]->health = 77;
    // Guards the comparisons below: had nothing in the picture changed, they would pass even if
    // PopState did nothing.
    ASSERT_NE(Take(*board), before);

    stack.PopState();
    EXPECT_EQ(stack.Count(), 0u);
    const Picture after = Take(*board);
    // Compared member by member rather than as a whole, so that a failure names the part that was
    // not restored.
    EXPECT_EQ(after.entities, before.entities);
    EXPECT_EQ(after.table, before.table);
    EXPECT_EQ(after.hand, before.hand);
    EXPECT_EQ(after.deck, before.deck);
    EXPECT_EQ(after.numbers, before.numbers);
    EXPECT_EQ(after.seed, before.seed);
    // The pointers are compared, so the dead card must come back as the same object under its old
    // id, not as an equal copy.
    EXPECT_EQ(board->FindByNetId(earlier->NetworkId()), earlier);
    EXPECT_FALSE(earlier->isDieing);
    // The entities registered after the push are gone again: the same draw takes the same id.
    hero.AttachedHand().Remove(hand[0].get());
    board->GetTurn().FillHand(hero);
    EXPECT_EQ(hand.back()->NetworkId(), drawnId);
}

TEST(BoardSnapshotTest, FilledStateRecordsTowersAndTableCards)
{
    test::CoreWorld world;
    auto board = world.MakeBoard();
    Hero& p2 = *board->Player2Hero();
    world.PutOnTable(*board, p2, *world.TenCards()[0], CardPosition::TableRight, 0);
    // Health is set directly, with no damage call, so the state has to read the 0 from the tower
    // itself. The left tower stays at its full 15.
    p2.TowerRight()->Health = 0;
    BoardStateStack::BoardState state;
    state.Fill(*board);
    EXPECT_EQ(state.H2State.TowerRightHp, 0);
    EXPECT_EQ(state.H2State.TowerLeftHp, 15);
    int cardsOnTable = 0;
    for (const auto& copy : state.EntitiesStates)
        if (copy != nullptr && copy->Location().CheckPosition(CardPosition::TableAny))
            ++cardsOnTable;
    EXPECT_EQ(cardsOnTable, 1);
}

// Snapshots go back to a pool that every board of the process shares.
TEST(BoardSnapshotTest, APooledSnapshotKeepsNoCardOfItsBoardAlive)
{
    test::CoreWorld world;
    // Weak pointers watch the cards without owning them; shared ones would themselves keep the
    // cards alive.
    std::vector<std::weak_ptr<Card>> cards;
    {
        auto board = world.MakeBoard();
        board->GetTurn().Init(*board->Player1Hero());
        for (Hero* hero : {board->Player1Hero(), board->Player2Hero()}) {
            for (const auto& card : hero->AttachedHand().Cards())
                cards.push_back(card);
            for (const auto& card : hero->Deck().Cards())
                cards.push_back(card);
        }
        // Declared after the board, so it is destroyed first and hands back its remaining snapshot
        // while the board still exists.
        BoardStateStack stack(*board);
        stack.PushState();
        stack.PopState();
        stack.PushState();  // left on the stack: the stack hands it back when it goes
    }
    // Two players with ten cards each, four in hand and six in the deck. Without this check an
    // empty list would pass the loop below.
    ASSERT_EQ(cards.size(), 20u);
    for (const auto& card : cards)
        EXPECT_TRUE(card.expired());
}

}  // namespace
}  // namespace qel
