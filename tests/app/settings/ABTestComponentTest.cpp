// A/B-flagged scene objects follow the configuration of the group the backend names, also
// after they were switched off by an earlier group.

#include "app/settings/ABTestComponent.h"
#include "app/settings/ABTestManager.h"
#include "app/state/InitServerGameStateController.h"

#include "app/support/ClientSession.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "foundation/data/DataObjectDatabase.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace test;

// Drives the path from a scripted backend reply through the game-init controller and the shared
// A/B manager to a scene object's active state. The flagged object asks for bit 0b10, which the
// first configuration (0b11) has and the second (0b01) lacks. Replies then alternate between
// groups, so the object has to come back on as well as go off.
TEST(ABTestComponentTest, FlaggedObjectsAreActiveExactlyWhileTheChosenGroupHasTheirFlags)
{
    ClientSession client;
    auto withFlag = std::make_shared<UserGroupConfig>();
    withFlag->uniqueKind = "g-on";
    withFlag->groupName = "on";
    withFlag->groupFlags = 0b11;
    auto withoutFlag = std::make_shared<UserGroupConfig>();
    withoutFlag->uniqueKind = "g-off";
    withoutFlag->groupName = "off";
    withoutFlag->groupFlags = 0b01;
    DataObjectDatabase::Setup({{"g-on", withFlag}, {"g-off", withoutFlag}});
    InitServerGameStateController gameInit;
    ABTestManager::Instance().Init(gameInit, client.registry.bus.get());
    Engine engine{EngineBackends{}};

    // Before any group: off.
    SceneObject& flagged = engine.CreateObject("Flagged");
    flagged.Add<ABTestComponent>().groupFlags = 0b10;
    flagged.Get<ABTestComponent>()->CheckIfEnabled();
    EXPECT_FALSE(flagged.ActiveSelf());

    // An empty list and a group without a configuration both leave the object off; the second "on"
    // comes after two inactive steps.
    const std::pair<const char*, bool> groups[] = {
        {R"(["on"])", true}, {R"(["off"])", false}, {R"([])", false}, {R"(["on"])", true}, {R"(["unknown"])", false}};
    for (const auto& [reply, active] : groups) {
        SCOPED_TRACE(reply);
        client.Control(std::string("/_test/game_init?ab_groups=") + HttpClient::Escape(reply));
        gameInit.RequestUpdate();
        ASSERT_TRUE(client.Drain());
        EXPECT_EQ(flagged.ActiveSelf(), active);
    }
    // The manager and the database outlive this test, so both are emptied here.
    ABTestManager::Instance().Reset();
    DataObjectDatabase::Setup({});
}

} // namespace
} // namespace qel
