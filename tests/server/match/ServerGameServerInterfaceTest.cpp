/*
 * Drives the bot's side of the server interface against a real match object on a fake clock. Calls
 * on the proxy become queued match requests, pumping the queue makes the match answer into a
 * recording listener, and the tests hand those answers back to the proxy to see which waiting
 * result gets called.
 */
#include "server/match/ServerGameServerInterface.h"

#include "bots/TestCardWorld.h"
#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "foundation/core/GameError.h"
#include "foundation/async/IServerCallResult.h"
#include "server/match/ServerGame.h"
#include "server/support/RecordingMatchListener.h"

#include <gtest/gtest.h>

#include <any>

namespace qel {
namespace {

using namespace GameDataSerialization;

// Keeps the last outcome as text: an error's code, "value" for any other content, "" for an empty
// result, and "unset" while no call has come. The counter exposes a second delivery.
class RecordingResult final : public IServerCallResult {
public:
    void OnServerCall(const std::any& resultData) override
    {
        ++calls;
        // The pointer form of any_cast gives null on an empty or differently typed value, where
        // the reference form would throw.
        if (const auto* error = std::any_cast<GameError>(&resultData))
            code = error->Code();
        else
            code = resultData.has_value() ? "value" : "";
    }
    int calls = 0;
    std::string code = "unset";
};

class ServerGameServerInterfaceTest : public ::testing::Test {
protected:
    ServerGameServerInterfaceTest()
    {
        PlayerData player;
        player.SetId("bot:1");
        proxy = std::make_unique<ServerGameServerInterface>(game, player);
        proxy->FindMatch();  // request 0: the bot takes seat 0
    }
    // The end-of-turn records the match answered to the bot, in order.
    std::vector<TurnEndData> Ends() const
    {
        std::vector<TurnEndData> ends;
        for (const auto& heard : listener.turnEnds)
            ends.push_back(heard.record);
        return ends;
    }
    // The limit of 100 passes keeps a queue that refills itself from hanging the test.
    void Pump()
    {
        for (int i = 0; i < 100 && game.QueueLength() > 0; ++i)
            game.ProcessQueue();
    }

    // Declaration order matters: the clock service is built from the clock, and the game from the
    // listener and the service. The proxy comes last, so it is destroyed before the game it was
    // given.
    test::TestCardWorld world;
    FakeClock clock;
    ClockService clockService{clock, ClockService::Threading::Manual};
    test::RecordingMatchListener listener;
    ServerGame game{listener, clockService};
    std::unique_ptr<ServerGameServerInterface> proxy;
};

TEST_F(ServerGameServerInterfaceTest, RequestsCarryTheBotsIdAndGrowingNumbers)
{
    proxy->EndTurn(3, nullptr);
    proxy->EndTurn(4, nullptr);
    Pump();
    const auto ends = Ends();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].playerId, "bot:1");
    EXPECT_EQ(ends[0].id, 1);
    EXPECT_EQ(ends[1].id, 2);
    EXPECT_EQ(ends[1].turnNum, 4);
}

TEST_F(ServerGameServerInterfaceTest, ARefusedMoveIsAnsweredToItsSenderOnce)
{
    auto refused = std::make_shared<RecordingResult>();
    auto accepted = std::make_shared<RecordingResult>();
    proxy->EndTurn(1, refused);
    proxy->EndTurn(2, accepted);
    Pump();
    const auto ends = Ends();
    ASSERT_EQ(ends.size(), 2u);
    proxy->Answer(ends[0].id, ends[0].error);  // no board yet: refused
    // The test supplies the empty error itself to play an accepted move; the sender then receives
    // an empty std::any, recorded as "".
    proxy->Answer(ends[1].id, "");
    proxy->Answer(ends[0].id, "again");  // answered already: ignored
    // No request had number 99, so this answer must reach neither result.
    proxy->Answer(99, "");
    EXPECT_EQ(refused->calls, 1);
    EXPECT_EQ(refused->code, "PlayError::WrongTurnError");
    EXPECT_EQ(accepted->calls, 1);
    EXPECT_EQ(accepted->code, "");
}

} // namespace
} // namespace qel
