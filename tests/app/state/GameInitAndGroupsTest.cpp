// The periodic "game_init" against the real backend on an injectable clock, and the A/B
// configuration chosen from the group it names.

#include "app/settings/ABTestManager.h"
#include "app/state/InitServerGameStateController.h"

#include "app/support/ClientSession.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/time/FakeClock.h"
#include "foundation/time/Ticks.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace test;

// Moves a fake clock by hand and counts the "game_init" calls that reach the test backend, then
// feeds group lists through the same controller into an A/B manager. Times are in clock units of
// which a second has 10,000,000, so single units can be stepped. A test scripts the next reply,
// asks for an update, and drains the client before it looks at the results.
constexpr std::int64_t Second = 10'000'000;

class GameInitTest : public ::testing::Test {
protected:
    std::size_t Sent() const { return RecordedOf(client.backend, "game_init").size(); }
    // Scripts the backend's next answers. The list is JSON and goes into a query string, so it is
    // escaped.
    void Groups(const std::string& json, int delay = 0)
    {
        client.Control("/_test/game_init?next_send_delay_s=" + std::to_string(delay) +
                       "&ab_groups=" + HttpClient::Escape(json));
    }

    ClientSession client;
    FakeClock clock;
    SessionStats stats;
};

TEST_F(GameInitTest, WithoutABackendClientTheFirstCallGoesInTheFirstFrameAfterOneExists)
{
    // Takes away the server that the session installed. Drain still works, because it queues its
    // marker on the session's own server object.
    Player::SetMainServer(nullptr);
    InitServerGameStateController controller(&clock);
    controller.RequestUpdate();
    clock.AdvanceSeconds(1);
    client.server->Update();
    client.dispatcher.Update();
    ASSERT_TRUE(client.Drain());
    EXPECT_EQ(Sent(), 0u);

    Player::SetMainServer(client.server);
    ASSERT_TRUE(client.Drain());
    EXPECT_EQ(Sent(), 1u);
}

TEST_F(GameInitTest, TheNextCallIsADayAfterSendingOrTheRepliedDelayAfterTheReply)
{
    InitServerGameStateController controller(&clock);
    // Read before the request, since the day is counted from the sending.
    const std::int64_t sentAt = clock.GetTime();
    controller.RequestUpdate();
    ASSERT_TRUE(client.Drain());
    // A reply without a delay keeps the day counted from the sending.
    EXPECT_EQ(controller.NextTimeToSend(), sentAt + 24 * 3600 * Second);
    // Exactly at the due time nothing is sent yet; one clock unit later the call goes out. The day
    // is 86,400 × 10,000,000 = 864,000,000,000 units, which needs the 64-bit type.
    clock.Advance(24 * 3600 * Second);
    ASSERT_TRUE(client.Drain());
    EXPECT_EQ(Sent(), 1u);
    clock.Advance(1);
    ASSERT_TRUE(client.Drain());
    EXPECT_EQ(Sent(), 2u);

    // 3600 s from the reply.
    Groups("[]", 3600);
    controller.RequestUpdate();
    // Time passes between the request and its reply, which tells the two starting points apart:
    // the next call is due 3610 s after the request, 3600 s after the reply.
    clock.AdvanceSeconds(10);
    ASSERT_TRUE(client.Drain());
    EXPECT_EQ(controller.NextTimeToSend(), clock.GetTime() + 3600 * Second);
}

TEST_F(GameInitTest, TheGroupEventAndTheConfigurationFollowOnlyAChangedGroup)
{
    auto a = std::make_shared<UserGroupConfig>();
    a->uniqueKind = "group-a";
    a->groupName = "A";
    a->groupFlags = 0b101;
    DataObjectDatabase::Setup({{"group-a", a}});
    InitServerGameStateController controller(&clock);
    // A manager of its own, so the shared instance is not touched.
    ABTestManager manager;
    manager.Init(controller, client.registry.bus.get());
    int configEvents = 0;
    client.registry.bus->Subscribe(MessageHandler<UserGroupConfigUpdatedEvent>::Keyed(
        this, "c", [&](const UserGroupConfigUpdatedEvent&) { ++configEvents; }));

    // Nothing chosen before a group: not even the empty flag.
    EXPECT_FALSE(manager.IsFlagEnabled(0));

    struct Step {
        const char* groups;
        std::vector<std::string> userGroupEvents; // all so far
        bool chosen;
        int configEvents;
    };
    const Step steps[] = {
        {R"(["A","B"])", {"UserGroup|A"}, true, 1},
        {R"(["A"])", {"UserGroup|A"}, true, 1},                       // same group: nothing
        {R"([])", {"UserGroup|A", "UserGroup|"}, true, 1},            // no group: the choice stays
        {R"(["Z"])", {"UserGroup|A", "UserGroup|", "UserGroup|Z"}, false, 2}, // no configuration
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.groups);
        Groups(step.groups);
        // Asks for a call at once instead of waiting for the next due time.
        controller.RequestUpdate();
        ASSERT_TRUE(client.Drain());
        EXPECT_EQ(stats.Of("UserGroup"), step.userGroupEvents);
        EXPECT_EQ(manager.Current().has_value(), step.chosen);
        EXPECT_EQ(configEvents, step.configEvents);
        if (step.chosen) {
            // A flag counts as enabled when all its bits are in the group's 0b101. Zero asks for
            // no bits and passes, 0b100 is contained, and 0b110 fails because 0b101 & 0b110 is
            // only 0b100.
            EXPECT_TRUE(manager.IsFlagEnabled(0));
            EXPECT_TRUE(manager.IsFlagEnabled(0b100));
            EXPECT_FALSE(manager.IsFlagEnabled(0b110));
        } else {
            EXPECT_FALSE(manager.IsFlagEnabled(0));
        }
    }
    // The handler is found by its owner and key, so an empty function is enough here. It has to go
    // before the local counter it refers to.
    client.registry.bus->Unsubscribe(MessageHandler<UserGroupConfigUpdatedEvent>::Keyed(this, "c", {}));
    DataObjectDatabase::Setup({});
}

} // namespace
} // namespace qel
