#include "bots/BotNetworkPlayer.h"

#include "bots/BotTestBoard.h"
#include "bots/TestCardWorld.h"
#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "rules/abilities/AbilityExecutorProvider.h"
#include "rules/board/Board.h"
#include "rules/board/Turn.h"
#include "rules/cards/DeckCardList.h"
#include "bots/AIBot.h"
#include "bots/PacedSleeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <thread>

namespace qel {
namespace {

// Runs `scenario` on a thread of its own; a scenario that deadlocks fails the test and ends the
// process instead of hanging it.
void WithinSeconds(int seconds, const std::function<void()>& scenario)
{
    auto done = std::async(std::launch::async, scenario);
    if (done.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
        ADD_FAILURE() << "deadlocked";
        std::_Exit(1);
    }
    done.get();
}

class ThrowingBot final : public AIBot {
public:
    void BotUpdate() override
    {
        ++steps;
        throw std::runtime_error("broken step");
    }
    std::atomic<int> steps{0};
};

// Ends each of its turns at once, once.
class TurnEndingBot final : public AIBot {
protected:
    void UpdateAI() override
    {
        const int turn = _gameBoard->GetTurn().TurnNumber();
        if (turn == _endedTurn)
            return;
        _endedTurn = turn;
        AddMove(MoveType::End, nullptr, nullptr);
    }

private:
    int _endedTurn = -1;
};

class BotNetworkPlayerTest : public ::testing::Test {
protected:
    BotNetworkPlayerTest()
    {
        PlayerData player;
        player.SetId("bot:7");
        player.SetDeck(Deck());
        client = std::make_unique<BotNetworkPlayer>(GameEnvironment(&clockService, NetworkIdProvider(), &provider), server,
                                                    bot, player, sleeper);
    }
    std::shared_ptr<DeckCardList> Deck()
    {
        std::vector<const CardDescription*> cards;
        for (const auto& card : world.Cards())
            cards.push_back(card.get());
        return std::make_shared<DeckCardList>(cards);
    }
    void Start() { client->GameStart(0, 0, Deck(), Deck(), 1, 0, 15, nullptr); }

    test::TestCardWorld world;
    FakeClock clock;
    ClockService clockService{clock, ClockService::Threading::Manual};
    AbilityExecutorProvider provider;
    test::RecordingBattleServer server;
    AIBot bot;
    PacedSleeper sleeper{clockService, 0};
    std::unique_ptr<BotNetworkPlayer> client;
};

TEST_F(BotNetworkPlayerTest, MatchReadySendsTheBotsDeck)
{
    client->MatchReady("token");
    EXPECT_EQ(server.calls, (std::vector<std::string>{"ready"}));
}

TEST_F(BotNetworkPlayerTest, AnInconsistentMirrorReconnectsAndTheNextStartRunsOneNewLoop)
{
    Start();
    ASSERT_NE(client->GetClientBoard(), nullptr);
    EXPECT_TRUE(client->LoopRunning());
    // The bot always plays its mirror's Player1.
    EXPECT_EQ(client->GetClientBoard()->Player1Hero()->GetPlayerData().Id(), "bot:7");

    client->PlayCard("1_Card_99", "");  // no such card on the mirror
    client->WaitForLoopEnd();
    EXPECT_FALSE(client->LoopRunning());
    EXPECT_EQ(client->GetClientBoard(), nullptr);
    EXPECT_EQ(std::count(server.calls.begin(), server.calls.end(), "reconnect"), 1);

    Start();
    EXPECT_TRUE(client->LoopRunning());
    ASSERT_NE(client->GetClientBoard(), nullptr);
    client->Stop();
    EXPECT_FALSE(client->LoopRunning());
}

// The last echo and the "gamecomplete" were lost; the mirror, out of step, dropped its board and
// asked for the battle again, and the rejoin is answered with the cached end: the match is over
// for the client, board or not, and the bot does not ask again.
TEST_F(BotNetworkPlayerTest, AGameCompleteEndsTheMatchWhateverTheMirrorsBoardHolds)
{
    Start();
    client->PlayCard("1_Card_99", "");  // the mirror is out of step
    client->WaitForLoopEnd();
    ASSERT_EQ(client->GetClientBoard(), nullptr);
    EXPECT_FALSE(client->EndOfMatch());
    client->GameEnd("bot:7", "Default");
    const auto end = client->EndOfMatch();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->winnerId, "bot:7");
    EXPECT_EQ(end->reason, "Default");

    // Out of step again with a match already over: the loop ends instead of reconnecting.
    Start();
    const auto reconnects = std::count(server.calls.begin(), server.calls.end(), "reconnect");
    client->PlayCard("1_Card_98", "");
    client->WaitForLoopEnd();
    EXPECT_FALSE(client->LoopRunning());
    EXPECT_EQ(std::count(server.calls.begin(), server.calls.end(), "reconnect"), reconnects);
}

// The authority's end arrives while the bot's loop idles on a board in step (a rejoin after the
// end answered with the cached "gamecomplete", the last message of the match): applying it ends
// the board and the loop, though nothing else will ever wake it.
TEST_F(BotNetworkPlayerTest, AGameCompleteThatEndsTheBoardEndsTheIdleLoop)
{
    Start();
    ASSERT_TRUE(client->LoopRunning());
    client->GameEnd("bot:7", "Default");
    WithinSeconds(10, [&] { client->WaitForLoopEnd(); });
    EXPECT_FALSE(client->LoopRunning());
    EXPECT_TRUE(client->EndOfMatch());
}

// A match may be stopped on one thread while its start arrives on another: whichever comes
// first, once Stop has returned no loop may still be running.
TEST_F(BotNetworkPlayerTest, AStopThatRacesTheFirstStartLeavesNoLoopRunning)
{
    for (int round = 0; round < 200; ++round) {
        PlayerData player;
        player.SetId("bot:7");
        player.SetDeck(Deck());
        AIBot roundBot;
        auto racing = std::make_unique<BotNetworkPlayer>(GameEnvironment(&clockService, NetworkIdProvider(), &provider),
                                                         server, roundBot, player, sleeper);
        auto myDeck = Deck();
        auto otherDeck = Deck();
        std::thread starter([&] { racing->GameStart(0, 0, myDeck, otherDeck, 1, 0, 15, nullptr); });
        racing->Stop();
        starter.join();
        ASSERT_FALSE(racing->LoopRunning()) << "round " << round;
    }
}

// An authority may answer a reconnect at once, on the caller's thread, with the game's start.
// The loop asks for it after it released its step lock, so the start neither locks that lock
// twice nor starts a second loop.
TEST_F(BotNetworkPlayerTest, AReconnectAnsweredAtOnceOnTheLoopsThreadRunsOnIntoTheNewBoard)
{
    std::atomic<int> restarts{0};
    std::atomic<bool> restarted{false}; // set once the answering start has returned
    server.onReconnect = [&] {
        if (restarts.fetch_add(1) == 0) {
            Start();
            restarted = true;
        }
    };
    WithinSeconds(20, [&] {
        Start();
        client->PlayCard("1_Card_99", "");  // no such card on the mirror: out of step
        for (int i = 0; i < 10000 && !restarted.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(restarted.load());
        client->WithSettledBoard([](Board* board) { EXPECT_NE(board, nullptr); });
        EXPECT_TRUE(client->LoopRunning());
        client->Stop();
    });
    EXPECT_EQ(restarts.load(), 1);
    EXPECT_FALSE(client->Failed());
}

// The opponent lets its turn run out. The bot's clock reaches the turn's end before the
// authority's does: the bot waits for the authority's end (a card played in between would be
// refused as out of turn), and that end wakes it to play its own turn.
TEST_F(BotNetworkPlayerTest, TheBotPlaysWhenTheAuthorityEndsTheOpponentsTurnNotWhenItsOwnClockDoes)
{
    PlayerData player;
    player.SetId("bot:9");
    player.SetDeck(Deck());
    TurnEndingBot ending;
    BotNetworkPlayer bot9(GameEnvironment(&clockService, NetworkIdProvider(), &provider), server, ending, player,
                          sleeper);
    // What the bot asked of the authority so far, and the mirror's turn, read while no step runs.
    const auto settled = [&] {
        std::pair<std::vector<std::string>, int> seen;
        bot9.WithSettledBoard([&](Board* board) {
            seen = {server.calls, board ? board->GetTurn().TurnNumber() : -1};
        });
        return seen;
    };
    const auto moveOf = [](const std::vector<std::string>& calls, std::size_t from) {
        return std::any_of(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(), [](const std::string& call) {
            return call.rfind("card ", 0) == 0 || call.rfind("end ", 0) == 0;
        });
    };
    WithinSeconds(30, [&] {
        bot9.MatchReady("token");
        bot9.GameStart(0, 1, Deck(), Deck(), 1, 0, 15, nullptr);  // the opponent plays first
        bot9.Mulligan("", "");                                   // the authority ends the mulligan
        const auto [before, turn] = settled();
        ASSERT_EQ(turn, 1);
        ASSERT_FALSE(moveOf(before, 0)) << "the bot moved on its opponent's turn";

        clock.AdvanceSeconds(Turn::MAX_TURN_TIME + 1);
        clockService.RunPass();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto [early, earlyTurn] = settled();
        EXPECT_EQ(earlyTurn, 1) << "the mirror ended the turn by its own clock";
        EXPECT_FALSE(moveOf(early, before.size())) << "the bot played before the authority ended the turn";

        bot9.StartTurn(2);
        std::pair<std::vector<std::string>, int> after;
        for (int i = 0; i < 5000 && !moveOf(after.first, early.size()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            after = settled();
        }
        EXPECT_EQ(after.second, 2);
        EXPECT_TRUE(moveOf(after.first, early.size())) << "the bot slept through its own turn";
        bot9.Stop();
    });
}

TEST_F(BotNetworkPlayerTest, AFailingStepIsLoggedAndEndsThatBot)
{
    PlayerData player;
    player.SetId("bot:8");
    player.SetDeck(Deck());
    ThrowingBot broken;
    BotNetworkPlayer failing(GameEnvironment(&clockService, NetworkIdProvider(), &provider), server, broken, player,
                             sleeper);
    WithinSeconds(20, [&] {
        failing.GameStart(0, 0, Deck(), Deck(), 1, 0, 15, nullptr);
        failing.WaitForLoopEnd();
    });
    EXPECT_TRUE(failing.Failed());
    EXPECT_FALSE(failing.LoopRunning());
    EXPECT_EQ(broken.steps.load(), 1);
}

} // namespace
} // namespace qel
