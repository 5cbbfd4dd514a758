/*
 * Plays a recorded battle move by move through RestoreLog's Apply functions, then runs it again
 * and expects the same outcome. Play builds the card set, clock and board anew for each run, sets
 * the seed, feeds in the move list and condenses the final board into text. Equal digests
 * therefore mean that the seed and the moves alone decide the battle. The decks, the seed and the
 * move list belong together, and changing one can make recorded moves illegal.
 */
#include "rules/CardSetTestSupport.h"

#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "rules/abilities/AbilityExecutorProvider.h"
#include "rules/cards/AvailableCards.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/board/ManaPool.h"
#include "rules/board/PlayerData.h"
#include "rules/protocol/RestoreLog.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// A whole battle of the authored set: player 1 (moving first) plays the first ten playable
// cards, player 2 a deck of auras, armour, hardening, death and battle-event triggers, a hex
// and an equality; decks are shuffled from the seed. The moves were recorded from a greedy
// player: each turn at most two plays, each the first card in hand with the first target the
// rules accept (own lines first), then the end of turn.
constexpr int SEED = 505;
// The ids name cards as this battle creates and deals them, so they fit only this seed and these
// decks. The battle has to end on the final entry, because Play expects an undecided board before
// every move.
const char* const MOVES[] = {
        "mulligan,1_Hero_0,",
        "mulligan,2_Hero_0,",
        "card,1_Card_5,1_TableEntity_3",
        "turn",
        "card,2_Card_5,1_TableEntity_3",
        "turn",
        "card,1_Card_6,1_TableEntity_3",
        "card,1_Card_9,1_TableEntity_3",
        "turn",
        "card,2_Card_6,2_TableEntity_4",
        "turn",
        "card,1_Card_7,1_TableEntity_3",
        "turn",
        "card,2_Card_7,2_TableEntity_4",
        "card,2_Card_8,2_TableEntity_4",
        "turn",
        "card,1_Card_8,1_TableEntity_3",
        "card,1_Card_10,1_TableEntity_3",
        "turn",
        "card,2_Card_9,2_TableEntity_4",
        "card,2_Card_10,2_TableEntity_3",
        "turn",
        "card,1_Card_11,1_TableEntity_3",
        "card,1_Card_12,2_TableEntity_4",
        "turn",
        "card,2_Card_11,2_TableEntity_4",
        "card,2_Card_12,2_TableEntity_4",
        "turn",
        "card,1_Card_13,1_TableEntity_3",
        "card,1_Card_14,1_TableEntity_3",
        "turn",
        "card,2_Card_15,2_TableEntity_4",
        "card,2_Card_16,1_TableEntity_3",
        "turn",
};

// The order of the ids matters as well as the choice, since the seeded shuffle starts from it.
std::vector<const CardDescription*> Player2Deck()
{
    std::vector<const CardDescription*> deck;
    for (const char* id : {"c11_war_drummer", "c12_banner_bearer", "c13_arcane_scholar",
                           "c15_iron_juggernaut", "c16_battle_veteran", "c18_plague_bringer",
                           "c19_bone_collector", "c20_rampart_archer", "s07_bog_curse",
                           "s10_scales_of_balance"})
        deck.push_back(AvailableCards::GetCard(id));
    return deck;
}

std::vector<const CardDescription*> FirstTenPlayable()
{
    // Takes the first ten in catalogue order, so a catalogue change that moves a card into or out
    // of that range changes player 1's deck. At least ten playable cards must exist.
    std::vector<const CardDescription*> deck;
    auto playable = AvailableCards::GetPlayableCards();
    for (int i = 0; i < 10; ++i)
        deck.push_back(playable->Cards()[static_cast<std::size_t>(i)]->Description());
    return deck;
}

// Everything that makes up the final board, in a fixed order.
std::string Digest(const Board& board)
{
    // Hands and decks are written in card order, so a different shuffle or draw changes the text
    // even when the health values agree.
    std::ostringstream out;
    for (const Hero* hero : {board.Player1Hero(), board.Player2Hero()}) {
        // The test below searches for "1_Hero_0 hp=0 " with its trailing space, so this layout has
        // to stay in step with it.
        out << hero->NetworkId() << " hp=" << hero->Health << " towers=" << hero->TowerLeft()->Health
            << "," << hero->TowerRight()->Health << " mana=" << hero->GetManaPool().CurrentMana()
            << "/" << hero->GetManaPool().MaximumMana() << " hand=";
        for (const auto& card : hero->AttachedHand().Cards())
            out << card->Description()->uniqueKind << ";";
        out << " deck=";
        for (const auto& card : hero->Deck().Cards())
            out << card->Description()->uniqueKind << ";";
        out << "\n";
    }
    for (const Card* card : board.TableCards())
        out << card->ToString() << " " << card->Description()->uniqueKind << " "
            << card->Location().ToString() << " " << card->health << "/" << card->CurrentMaxHealth()
            << " atk=" << card->CurrentAttack() << "\n";
    return out.str();
}

// Holds plain values, not pointers into the board, because the board is disposed before the
// outcome is returned.
struct Outcome {
    bool completed = false;
    std::string winner;
    int round = 0;
    std::string digest;
};

Outcome Play()
{
    AuthoredCardSet set;
    FakeClock clock;
    // The clock is manual and never advanced, and timer events are switched off below, so nothing
    // but the move list drives the battle.
    ClockService clockService(clock, ClockService::Threading::Manual);
    AbilityExecutorProvider provider;
    GameEnvironment env(&clockService, NetworkIdProvider(), &provider);
    env.needTimerEvents = false;
    PlayerData p1;
    p1.SetId("p1");
    p1.SetDeck(std::make_shared<DeckCardList>(FirstTenPlayable()));
    PlayerData p2;
    p2.SetId("p2");
    p2.SetDeck(std::make_shared<DeckCardList>(Player2Deck()));

    Board board(env, p1, p2);
    // Seeded before Init starts the battle, so random draws from there on follow SEED.
    board.Random.SetSeed(SEED);
    board.GetTurn().Init(*board.Player1Hero());
    int index = 0;
    for (const std::string move : MOVES) {
        SCOPED_TRACE("move " + std::to_string(index++) + ": " + move);
        EXPECT_FALSE(board.IsCompleted());
        GameError error;
        if (move == RestoreLog::TURN) {
            const Turn& turn = board.GetTurn();
            // The "turn" string names neither hero nor number, so both come from the board and the
            // entry ends whichever turn is running.
            error = RestoreLog::ApplyEndTurn(board, turn.CurrentHero()->NetworkId(), turn.TurnNumber());
        } else if (move.starts_with("card,")) {
            // "card," is five characters long. In "card,1_Card_5,1_TableEntity_3" the next comma
            // is at 13, so the card id is the 8 characters from 5 and the target starts at 14.
            const auto comma = move.find(',', 5);
            error = RestoreLog::ApplyPlayCard(board, move.substr(5, comma - 5), move.substr(comma + 1));
        } else {
            // "mulligan," is nine characters long. In "mulligan,1_Hero_0," the next comma is the
            // last character, so the second substr starts at the string's end and gives the empty
            // id that finishes the mulligan.
            const auto comma = move.find(',', 9);
            error = RestoreLog::ApplyMulligan(board, move.substr(9, comma - 9), move.substr(comma + 1));
        }
        EXPECT_FALSE(error) << error.Code();
    }
    Outcome outcome;
    outcome.completed = board.IsCompleted();
    // A null winner is turned into "draw", which keeps a drawn battle distinct from a win by
    // either hero.
    outcome.winner = board.Winner() != nullptr ? board.Winner()->NetworkId() : "draw";
    outcome.round = board.GetTurn().CurrentRound();
    // Has to be read before Dispose, while the cards and heroes are still in place.
    outcome.digest = Digest(board);
    board.Dispose();
    return outcome;
}

TEST(ScriptedBattleTest, AFixedSeedAndMoveListEndWithTheSameWinnerAndBoardEveryRun)
{
    const Outcome first = Play();
    ASSERT_TRUE(first.completed);
    EXPECT_EQ(first.winner, "2_Hero_0");
    EXPECT_LT(first.round, 11) << "decided by the castle, before the score rule";
    EXPECT_NE(first.digest.find("1_Hero_0 hp=0 "), std::string::npos) << first.digest;

    // A second complete run in the same process would also reveal state carried over from the
    // first.
    const Outcome second = Play();
    EXPECT_EQ(second.winner, first.winner);
    EXPECT_EQ(second.round, first.round);
    EXPECT_EQ(second.digest, first.digest);
}



} // namespace
} // namespace qel::test
