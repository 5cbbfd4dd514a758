// The main-server controller binds identities, saves and announces their updates, hands the
// session token to the matchmaking channel and raises the flow's hooks for backend failures.

#include "net/mainserver/MainServerController.h"

#include "foundation/time/FakeClock.h"
#include "net/auth/Authentication.h"
#include "net/backend/QelServerErrorList.h"
#include "net/mainserver/AuthenticationEvents.h"
#include "net/mainserver/QelMainServer.h"
#include "net/matchmaking/WebSocketServer.h"
#include "net/support/BackendClientSupport.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace test;

// Runs the controller with a real client and channel against the test backend. Hooks land in
// shown, bus messages in bus, and all waiting goes through Pump, which drives the controller's
// Update.
class MainServerControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QelMainServer::Settings settings;
        settings.clock = &clock;
        WebSocketServer::Settings channelSettings;
        channelSettings.clock = &clock;
        auto channel = std::make_unique<WebSocketServer>(channelSettings);
        // The channel is given its address and started here because its ownership moves into the
        // controller two lines below.
        channel->SetUrl("ws://127.0.0.1:" + std::to_string(backend.Port()) + "/ws");
        channel->Start();
        controller = std::make_unique<MainServerController>(std::make_shared<QelMainServer>(settings), std::move(channel));
        controller->MainServer().Setup(backend.Url("/"), "11111111111111111111111111111111");
        controller->ShowMaintenance.Subscribe([this](const GameError& e) { shown.push_back("maintenance " + e.Code()); });
        controller->ShowError.Subscribe([this](const GameError& e) { shown.push_back("error " + e.Code()); });
        controller->GameInitRequested.Subscribe([this] { ++gameInits; });
        // Session credentials are issued by the backend during the test, so they can be planted
        // only when they arrive. From then on the check in TearDown covers them too.
        controller->MainServer().OnAuthUpdated.Subscribe([this](const std::shared_ptr<Authentication>& a) {
            if (a)
                log.Plant(a->SessionToken), log.Plant(a->SupportAuth);
        });
        registry.bus->Subscribe<AuthenticationUpdateEvent>(
            MessageHandler<AuthenticationUpdateEvent>::Keyed(this, "u", [this](const AuthenticationUpdateEvent&) {
                bus.push_back("update");
            }));
        registry.bus->Subscribe<NewAuthenticationEvent>(
            MessageHandler<NewAuthenticationEvent>::Keyed(this, "n", [this](const NewAuthenticationEvent&) {
                bus.push_back("new");
            }));
        log.Plant("planted-controller-id-4");
    }
    void TearDown() override
    {
        // The callbacks write to members declared after the controller, which are destroyed before
        // it, so it has to go first. It also brings any log lines of the shutdown under the check
        // that follows.
        controller.reset();
        log.ExpectNoSecret();
    }
    bool Pump(const std::function<bool()>& condition)
    {
        return Eventually([&] {
            controller->Update();
            return condition();
        });
    }

    TestBackendProcess backend;
    FakeClock clock;
    TestRegistry registry;
    LogCapture log{&clock};
    std::unique_ptr<MainServerController> controller;
    std::vector<std::string> shown;
    std::vector<std::string> bus;
    int gameInits = 0;
};

TEST_F(MainServerControllerTest, ANewIdentityIsSignedInSavedAnnouncedAndItsTokenOpensTheChannel)
{
    auto identity = std::make_shared<LocalAuthentication>("planted-controller-id-4");
    controller->SetAuth(identity);
    // No Pump has run yet: the hook and the "new" message are raised inside SetAuth itself, while
    // "update" needs the sign-in's reply.
    EXPECT_EQ(gameInits, 1);
    EXPECT_EQ(bus, std::vector<std::string>{"new"});
    ASSERT_TRUE(Pump([&] { return controller->Channel().IsConnected(); }));
    EXPECT_EQ(bus, (std::vector<std::string>{"new", "update"}));
    auto saved = Authentication::Load();
    ASSERT_TRUE(saved);
    // The sign-in fills the bound identity object in place, so the stored record can be compared
    // with the caller's own pointer.
    EXPECT_EQ(saved->UserId, identity->UserId);
    EXPECT_EQ(saved->SessionToken, identity->SessionToken);
    EXPECT_EQ(RecordedOf(backend, "connect").size(), 1u);

    // The previous identity is no longer followed once another is bound.
    controller->SetAuth(nullptr);
    // Raised by hand on the released identity. The count stays at two, which also shows that
    // binding null posts no "new" message, although it does request another game init.
    identity->OnUpdate.Raise(*identity);
    EXPECT_EQ(bus.size(), 2u);
    EXPECT_EQ(gameInits, 2);
}

TEST_F(MainServerControllerTest, BackendFailuresRaiseTheMaintenanceOrTheErrorHook)
{
    auto identity = std::make_shared<LocalAuthentication>("planted-controller-id-4");
    controller->SetAuth(identity);
    Script(backend, "method=a&count=1&errorId=22");
    Script(backend, "method=b&count=1&errorId=77");
    // No result target is passed: the hooks fire from the failure itself, whether or not a caller
    // listens.
    controller->MainServer().AddRequest({{"method", "a"}}, nullptr, nullptr);
    // The second call is queued only after the first has failed, since maintenance ends every
    // queued call with its own error and "b" would never be sent.
    ASSERT_TRUE(Pump([&] { return shown.size() == 1; }));
    controller->MainServer().AddRequest({{"method", "b"}}, nullptr, nullptr);
    ASSERT_TRUE(Pump([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown, (std::vector<std::string>{"maintenance ERR::ServerMaintenance", "error ServerError#77"}));
}

} // namespace
} // namespace qel
