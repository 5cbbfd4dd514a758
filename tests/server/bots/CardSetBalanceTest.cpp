/*
 * Plays sixty seeded battles between two bots in one process and counts how they end. Each battle
 * builds a board and gives each bot a DirectServer bound to that bot's own hero; a bot's moves go
 * through it to RestoreLog, which applies them to the shared board. The loop updates both bots in
 * turn until the board is completed or the step limit runs out. The result is then tallied by
 * whether the winner was the hero that started, not by player number.
 */
#include "server/match/HeadlessGameData.h"
#include "server/support/PackedGameDataTest.h"

#include "foundation/time/ClockService.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/time/FakeClock.h"
#include "foundation/data/RManager.h"
#include "platform/FileBundleCache.h"
#include "rules/abilities/AbilityExecutorProvider.h"
#include "rules/cards/AvailableCards.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/board/GameInfo.h"
#include "rules/board/Hero.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "rules/board/PlayerData.h"
#include "rules/protocol/RestoreLog.h"
#include "rules/board/Turn.h"
#include "bots/AIBotEmoteControl.h"
#include "bots/AIBotRandom.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace qel {
namespace {

// Hands a bot's moves straight to the one authoritative board both bots watch.
class DirectServer final : public IBattleServerInterface {
public:
    DirectServer(Board& board, Hero& hero) : _board(board), _hero(hero) {}
    // None of these methods touches its IServerCallResult, so a bot gets no answer through it and
    // can only follow the board.
    void ClientReady(const DeckCardList&, std::shared_ptr<IServerCallResult>) override {}
    void PlayCard(const Card& card, const GameEntity* target, std::shared_ptr<IServerCallResult>) override
    {
        // A play without a target is passed on with an empty target id.
        RestoreLog::ApplyPlayCard(_board, card.NetworkId(), target != nullptr ? target->NetworkId() : "");
    }
    void EndTurn(int turnNumber, std::shared_ptr<IServerCallResult>) override
    {
        // The interface gives only the turn number, so the hero comes from the member. This is why
        // each bot needs a server of its own.
        RestoreLog::ApplyEndTurn(_board, _hero.NetworkId(), turnNumber);
    }
    void Mulligan(const Hero& hero, const Card*, std::shared_ptr<IServerCallResult>) override
    {
        RestoreLog::ApplyMulligan(_board, hero.NetworkId(), "");
    }
    void Surrender(std::shared_ptr<IServerCallResult>) override {}
    void SendUserMessage(const std::string&, std::shared_ptr<IServerCallResult>) override {}
    ServerState GetState() override { return ServerState{}; }
    std::string GetBattleId() override { return {}; }
    void Dispose() override {}
    void Reconnect() override {}

private:
    Board& _board;
    Hero& _hero;
};

using CardSetBalanceTest = test::PackedGameDataTest;

// Two default bots play random ten-card decks of the playable cards against each other.
// Battles should end by a destroyed castle or by the score rule, and neither seat should own
// the game. Everything is seeded, so the counts are the same on every run.
TEST_F(CardSetBalanceTest, BotBattlesEndByCastleOrScoreAndNeitherSeatDominates)
{
    std::vector<const CardDescription*> pool;
    const auto playable = AvailableCards::GetPlayableCards();
    for (const auto& card : playable->Cards())
        pool.push_back(card->Description());
    // Also guards the resize below: with fewer than ten cards it would fill the deck up with null
    // descriptions.
    ASSERT_GE(pool.size(), 10u);

    FakeClock clock;
    ClockService clockService(clock, ClockService::Threading::Manual);
    AbilityExecutorProvider provider;
    std::mt19937 decks(2024);
    constexpr int GAMES = 60;
    int unfinished = 0, draws = 0, firstWins = 0, secondWins = 0;
    for (int game = 0; game < GAMES; ++game) {
        auto randomDeck = [&] {
            // Shuffling a copy keeps the pool in its order, so a deck depends only on the
            // generator's state. No pool entry is drawn twice for one deck.
            std::vector<const CardDescription*> cards = pool;
            std::shuffle(cards.begin(), cards.end(), decks);
            cards.resize(10);
            return std::make_shared<DeckCardList>(cards);
        };
        PlayerData p1;
        p1.SetId("bot:1");
        p1.SetDeck(randomDeck());
        PlayerData p2;
        p2.SetId("bot:2");
        p2.SetDeck(randomDeck());
        GameEnvironment env(&clockService, NetworkIdProvider(), &provider);
        env.needTimerEvents = false;
        Board board(env, p1, p2);
        // Seeds run from 1 to 60, a different one for each battle.
        board.Random.SetSeed(1 + game);
        // Even games start with player 1 and odd ones with player 2, 30 each, so an advantage of
        // either player's side is not mistaken for one of moving first.
        Hero& first = game % 2 == 0 ? *board.Player1Hero() : *board.Player2Hero();
        board.GetTurn().Init(first);

        // The servers hold references only. Declared after the board and before the bots, they are
        // destroyed between them.
        DirectServer s1(board, *board.Player1Hero());
        DirectServer s2(board, *board.Player2Hero());
        AIBotRandom bot1(std::nullopt, false);
        AIBotRandom bot2(std::nullopt, false);
        bot1.BotInit(s1, *p1.Deck());
        bot2.BotInit(s2, *p2.Deck());
        bot1.BotStartGame(&board, CardSide::Player1);
        bot2.BotStartGame(&board, CardSide::Player2);
        // The limit turns a battle that never completes into a counted failure instead of a
        // hanging test.
        for (int step = 0; step < 20000 && !board.IsCompleted(); ++step) {
            bot1.BotUpdate();
            bot2.BotUpdate();
        }
        // Completion is checked first, because a null winner means a draw only on a completed
        // board.
        if (!board.IsCompleted())
            ++unfinished;
        else if (board.Winner() == nullptr)
            ++draws;
        else if (board.Winner() == &first)
            ++firstWins;
        else
            ++secondWins;
        board.Dispose();
    }
    RecordProperty("draws", draws);
    RecordProperty("firstWins", firstWins);
    RecordProperty("secondWins", secondWins);
    EXPECT_EQ(unfinished, 0);
    // With 60 games this allows at most 10 draws and asks for at least 15 wins from each seat.
    EXPECT_LE(draws, GAMES / 6);
    EXPECT_GE(firstWins, GAMES / 4);
    EXPECT_GE(secondWins, GAMES / 4);
}

} // namespace
} // namespace qel
