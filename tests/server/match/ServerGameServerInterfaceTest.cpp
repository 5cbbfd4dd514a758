#include "server/match/ServerGameServerInterface.h"

#include "server/TestCardWorld.h"
#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "foundation/core/GameError.h"
#include "foundation/async/IServerCallResult.h"
#include "server/match/ServerGame.h"

#include <gtest/gtest.h>

#include <any>

namespace qel {
namespace {

using namespace GameDataSerialization;

class RecordingResult final : public IServerCallResult {
public:
    void OnServerCall(const std::any& resultData) override
    {
        ++calls;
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
        game.OnTurnEnd = [this](ServerGame::Instance, TurnEndData& record) { ends.push_back(record); };
    }
    void Pump()
    {
        for (int i = 0; i < 100 && game.QueueLength() > 0; ++i)
            game.ProcessQueue();
    }

    test::TestCardWorld world;
    FakeClock clock;
    ClockService clockService{clock, ClockService::Threading::Manual};
    ServerGame game{nullptr, clockService};
    std::unique_ptr<ServerGameServerInterface> proxy;
    std::vector<TurnEndData> ends;
};

TEST_F(ServerGameServerInterfaceTest, RequestsCarryTheBotsIdAndGrowingNumbers)
{
    proxy->EndTurn(3, nullptr);
    proxy->EndTurn(4, nullptr);
    Pump();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].playerId, "bot:1");
    EXPECT_EQ(ends[0].id, 0);
    EXPECT_EQ(ends[1].id, 1);
    EXPECT_EQ(ends[1].turnNum, 4);
}

TEST_F(ServerGameServerInterfaceTest, ARefusedMoveIsAnsweredToItsSenderOnce)
{
    auto refused = std::make_shared<RecordingResult>();
    auto accepted = std::make_shared<RecordingResult>();
    proxy->EndTurn(1, refused);
    proxy->EndTurn(2, accepted);
    Pump();
    ASSERT_EQ(ends.size(), 2u);
    proxy->Answer(ends[0].id, ends[0].error);  // no board yet: refused
    proxy->Answer(ends[1].id, "");
    proxy->Answer(ends[0].id, "again");  // answered already: ignored
    proxy->Answer(99, "");
    EXPECT_EQ(refused->calls, 1);
    EXPECT_EQ(refused->code, "PlayError::WrongTurnError");
    EXPECT_EQ(accepted->calls, 1);
    EXPECT_EQ(accepted->code, "");
}

} // namespace
} // namespace qel
