/*
 * Checks when the push token is sent to the main server and that it stays out of the log. The fake
 * push service delivers tokens, the message bus announces sign-in updates, and a recording server
 * stands in for the backend, so each test compares the recorded calls with the expected ones. A
 * call needs both a token and a main server set on Player; whichever comes late, the next update
 * sends the token. Player and FirebaseHelper are shared by the whole process, so the fixture
 * initialises one and resets the other around each test.
 */
#include "net/push/FirebaseNotifications.h"

#include "foundation/support/LogCapture.h"
#include "net/mainserver/AuthenticationEvents.h"
#include "net/holder/Player.h"
#include "net/mainserver/IMainServerInterface.h"
#include "net/support/SignInRegistry.h"
#include "platform/signin/FirebaseHelper.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Keeps the calls it is given.
class RecordingMainServer final : public IMainServerInterface {
public:
    // The result object is dropped, so no call is ever answered.
    void AddRequest(RequestFields fields, std::shared_ptr<IServerCallResult>, const ResponseType*) override
    {
        calls.push_back(std::move(fields));
    }
    std::int64_t CurrentServerTime() const override { return 0; }
    std::vector<RequestFields> calls;
};

constexpr const char* kToken = "planted-push-token-0c9e";

class FirebaseNotificationsTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so Init already finds the registry in place.
    FirebaseNotificationsTest() { FirebaseHelper::Instance().Init(); }
    ~FirebaseNotificationsTest() override { Player::SetMainServer(nullptr); }

    static RequestFields TokenCall(const std::string& token)
    {
        return {{"method", "notification.firebase_token"}, {"firebase_token", token}};
    }

    test::SignInRegistry registry;
    test::LogLinesCapture log;
    std::shared_ptr<RecordingMainServer> server = std::make_shared<RecordingMainServer>();
};

TEST_F(FirebaseNotificationsTest, TokenIsSentOnArrivalAndAfterEverySignInUpdate)
{
    auto notifications = std::make_shared<FirebaseNotifications>();
    ASSERT_TRUE(notifications->Start());
    Player::SetMainServer(server);

    registry.bus->Send(AuthenticationUpdateEvent{});
    EXPECT_TRUE(server->calls.empty()) << "no token yet";

    registry.push->DeliverToken(kToken);
    registry.bus->Send(AuthenticationUpdateEvent{});
    registry.bus->Send(AuthenticationUpdateEvent{});
    // One call comes from the token's arrival and one from each of the two updates. An unchanged
    // token is sent again, not skipped.
    EXPECT_EQ(server->calls, (std::vector<RequestFields>{TokenCall(kToken), TokenCall(kToken), TokenCall(kToken)}));

    registry.push->DeliverToken("newer-token");
    EXPECT_EQ(server->calls.back(), TokenCall("newer-token"));
    EXPECT_TRUE(log.Contains("FirebaseNotifications: RequestPermission: granted (now or previously)"));
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;
}

TEST_F(FirebaseNotificationsTest, TokenBeforeTheBackendClientGoesOutWithTheNextUpdate)
{
    // A refused permission is only logged: Start still succeeds and the token is still taken.
    registry.push->PermissionError = "denied";
    auto notifications = std::make_shared<FirebaseNotifications>();
    ASSERT_TRUE(notifications->Start());
    EXPECT_TRUE(log.Contains("FirebaseNotifications: RequestPermission: failed or rejected"));

    registry.push->DeliverToken(kToken);
    Player::SetMainServer(server);
    // Setting the main server sends nothing by itself; the stored token waits for the next update.
    EXPECT_TRUE(server->calls.empty());
    registry.bus->Send(AuthenticationUpdateEvent{});
    EXPECT_EQ(server->calls, std::vector<RequestFields>{TokenCall(kToken)});
}

TEST_F(FirebaseNotificationsTest, LaterInstanceStandsDownAndOneSubscriptionRemains)
{
    auto first = std::make_shared<FirebaseNotifications>();
    auto second = std::make_shared<FirebaseNotifications>();
    ASSERT_TRUE(first->Start());
    EXPECT_FALSE(second->Start());
    EXPECT_EQ(registry.push->TokenReceived().Count(), 1u);
    EXPECT_EQ(registry.push->PermissionRequests, 1);
    // Destroying the instance that stood down must leave the first one's subscriptions alone. The
    // two calls counted below are one for the token and one for the update.
    second.reset();

    Player::SetMainServer(server);
    registry.push->DeliverToken(kToken);
    registry.bus->Send(AuthenticationUpdateEvent{});
    EXPECT_EQ(server->calls.size(), 2u);
}

TEST_F(FirebaseNotificationsTest, TokenSubscriptionWaitsForTheSignInServiceCheck)
{
    // The fixture has already run Init once, so a new run is begun before the check is deferred
    // and Init is repeated.
    registry.NewRun();
    registry.firebase->DeferDependencyCheck = true;
    FirebaseHelper::Instance().Init();
    auto notifications = std::make_shared<FirebaseNotifications>();
    // Start reports success while the check is still pending; subscribing and asking for
    // permission follow once it has finished and the dispatcher has run.
    ASSERT_TRUE(notifications->Start());
    EXPECT_EQ(registry.push->TokenReceived().Count(), 0u);
    EXPECT_EQ(registry.push->PermissionRequests, 0);

    registry.firebase->FinishDependencyCheck(DependencyStatus::Available);
    registry.dispatcher.Update();
    EXPECT_EQ(registry.push->TokenReceived().Count(), 1u);
    EXPECT_EQ(registry.push->PermissionRequests, 1);
}

} // namespace
} // namespace qel
