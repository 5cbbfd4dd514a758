/*
 * Drives bots against a recording server and checks which requests leave them and when. Each test
 * calls BotInit with the server and deck, then BotStartGame with the board, and then lets
 * BotUpdate or ProcessQueue work through the queued moves. The expected call lists include the
 * single "ready" every bot sends, so an exact match also proves that nothing else went out. The
 * emote tests count emote messages in the same recording.
 */
#include "bots/AIBot.h"

#include "bots/BotTestBoard.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/GameItemExtended.h"
#include "bots/AIBotEmoteControl.h"
#include "bots/AIBotRandom.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using test::BotTestBoard;
using test::RecordingBattleServer;

TEST(AIBot, BotGivenTheBoardInTheMulliganQueuesOneKeepTheHandMove)
{
    // With false the board is still in the mulligan when the bot receives it; the default board
    // used elsewhere is past it.
    BotTestBoard game(false);
    RecordingBattleServer server;
    AIBotRandom bot(std::nullopt, false);
    bot.BotInit(server, game.p1->Deck());
    bot.BotStartGame(game.board.get(), CardSide::Player1);
    bot.BotUpdate();
    // The second update shows that the mulligan is sent once and not queued again.
    bot.BotUpdate();
    EXPECT_EQ(server.calls, (std::vector<std::string>{"ready", "mulligan " + game.p1->NetworkId()}));
}

TEST(AIBot, BotGivenTheBoardLaterQueuesNoMulligan)
{
    BotTestBoard game;
    RecordingBattleServer server;
    AIBotRandom bot(std::nullopt, false);
    bot.BotInit(server, game.p1->Deck());
    bot.BotStartGame(game.board.get(), CardSide::Player1);
    EXPECT_FALSE(bot.HasQueuedMoves());
}

TEST(AIBot, PlainBotOnlySendsItsReady)
{
    BotTestBoard game;
    RecordingBattleServer server;
    AIBot bot;
    bot.BotInit(server, game.p1->Deck());
    bot.BotStartGame(game.board.get(), CardSide::Player1);
    for (int i = 0; i < 5; ++i)
        bot.BotUpdate();
    EXPECT_EQ(server.calls, (std::vector<std::string>{"ready"}));
}

TEST(AIBot, MoveDecidedInAnEarlierTurnIsDroppedUnsent)
{
    BotTestBoard game;
    RecordingBattleServer server;
    AIBot bot;
    bot.BotInit(server, game.p1->Deck());
    bot.BotStartGame(game.board.get(), CardSide::Player1);
    bot.AddMove(AIBot::MoveType::End, nullptr, nullptr);
    // The turn number changes after the move was queued, which makes the move stale: the update
    // removes it from the queue without an "end" request.
    game.board->GetTurn().SetTurnNumber(2, 30);
    bot.BotUpdate();
    EXPECT_FALSE(bot.HasQueuedMoves());
    EXPECT_EQ(server.calls, (std::vector<std::string>{"ready"}));
}

TEST(AIBot, DetachedOrFinishedBoardMeansNoSteps)
{
    BotTestBoard game;
    RecordingBattleServer server;
    AIBotRandom bot(std::nullopt, false);
    bot.BotInit(server, game.p1->Deck());
    bot.BotStartGame(game.board.get(), CardSide::Player1);
    bot.AddMove(AIBot::MoveType::End, nullptr, nullptr);
    // Passing a null board detaches the bot and also empties its queue, so the End move is gone
    // before any update runs.
    bot.BotStartGame(nullptr, CardSide::Player1);
    EXPECT_FALSE(bot.HasQueuedMoves());
    bot.BotUpdate();
    EXPECT_EQ(server.calls, (std::vector<std::string>{"ready"}));

    bot.BotStartGame(game.board.get(), CardSide::Player1);
    game.board->SetGameComplete(game.p1, GameCompleteReason::Default);
    bot.AddMove(AIBot::MoveType::End, nullptr, nullptr);
    bot.BotUpdate();
    // A finished board differs from a detached one: the move is accepted and stays queued, but
    // updates no longer send it.
    EXPECT_TRUE(bot.HasQueuedMoves());
    EXPECT_EQ(server.calls, (std::vector<std::string>{"ready"}));
}

// Emote reactions for the duration of a test: every event answered with emote "E".
class AIBotEmoteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto emote = std::make_shared<EmoteItem>();
        emote->uniqueKind = "E";
        DataObjectDatabase::Setup({{"E", emote}});
        auto config = std::make_shared<BotEmotionsConfig>();
        // Covers the events from 0 up to EnemyMultipleMovesByTurn; an event added after that one
        // would get no answer in these tests. Probability 1.0, ten uses and a variety limit of 100
        // keep chance and limits out of the counts.
        for (int e = 0; e <= static_cast<int>(BotEmoteEvent::EnemyMultipleMovesByTurn); ++e)
            config->_emoteReactions.push_back({static_cast<BotEmoteEvent>(e), 1.0, 10, {"E"}});
        config->BattleDifferentEmotionsNum = 100;
        AIBotEmoteControl::SetCurrent(std::make_shared<AIBotEmoteControl>(config));
    }
    void TearDown() override
    {
        // Both the control and the catalogue are global and would otherwise leak into later tests.
        AIBotEmoteControl::SetCurrent(nullptr);
        DataObjectDatabase::Setup({});
    }
    int Emotes() const
    {
        int count = 0;
        for (const auto& call : server.calls)
            count += call == R"(message {"emote":"E"})" ? 1 : 0;
        return count;
    }

    BotTestBoard game;
    RecordingBattleServer server;
};

TEST_F(AIBotEmoteTest, ExpensiveCardEmoteStartsAtCostSeven)
{
    AIBot bot;
    bot.BotInit(server, game.p1->Deck());
    bot.BotStartGame(game.board.get(), CardSide::Player1);
    bot.BotUpdate();  // turn 1: the game-start emote
    // The game-start emote has to be out of the way first, or it could be mistaken for an answer
    // to a card.
    ASSERT_EQ(Emotes(), 1);
    // The costs sit on either side of the threshold: 6 adds no emote, 7 adds one.
    for (const int cost : {6, 7}) {
        Card& card = game.PutInHand(game.FaceSpell("cost" + std::to_string(cost), cost, 1), *game.p1);
        const int before = Emotes();
        bot.AddMove(AIBot::MoveType::Card, &card, nullptr);
        bot.ProcessQueue();
        EXPECT_EQ(Emotes() - before, cost >= 7 ? 1 : 0) << cost;
    }
}

TEST_F(AIBotEmoteTest, TowersAndCardsLostBetweenIdleSnapshotsAreAnsweredOnce)
{
    AIBot bot;
    bot.BotInit(server, game.p1->Deck());
    bot.BotStartGame(game.board.get(), CardSide::Player1);
    auto minion = game.Creature("m", 1, 1, 1);
    std::vector<Card*> enemies;
    for (int i = 0; i < 3; ++i)
        enemies.push_back(&game.PutOnTable(minion, *game.p2, CardPosition::TableLeft));
    Card& mine = game.PutOnTable(minion, *game.p1, CardPosition::TableRight);
    // The minions must be on the table before this update, because losses are found by comparing
    // with the snapshot it takes.
    bot.BotUpdate();  // first snapshot (and the game-start emote)
    const int start = Emotes();

    // Both enemy towers fall and all three enemy cards leave: one tower emote, one card emote.
    game.p2->TowerLeft()->Health = 0;
    game.p2->TowerRight()->Health = 0;
    for (Card* card : enemies)
        card->RemoveFromBoard();
    bot.BotUpdate();
    // Losses are answered by kind, not by number: two towers and three cards give 1 + 1 = 2
    // emotes.
    EXPECT_EQ(Emotes() - start, 2);

    // One own card lost: nothing.
    mine.RemoveFromBoard();
    bot.BotUpdate();
    // The total staying at 2 also shows that the earlier losses are not answered again, since the
    // snapshot has moved on.
    EXPECT_EQ(Emotes() - start, 2);
}

TEST_F(AIBotEmoteTest, WithoutAControlNoEmoteIsShown)
{
    // Removes the control that SetUp installed, before the bot has any chance to use it.
    AIBotEmoteControl::SetCurrent(nullptr);
    AIBot bot;
    bot.BotInit(server, game.p1->Deck());
    bot.BotStartGame(game.board.get(), CardSide::Player1);
    bot.BotUpdate();
    EXPECT_EQ(Emotes(), 0);
    // Asked directly, the bot reports that nothing was shown; the count above covers the emote the
    // update would have sent itself.
    EXPECT_FALSE(bot.ShowEmote(BotEmoteEvent::GameStart));
}

} // namespace
} // namespace qel
