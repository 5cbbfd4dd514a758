// Sign-in against the real test backend, over real HTTP: the provider, the main-server
// controller and the backend client together, as the client runs them launch after launch.

#include "net/auth/AuthenticationProvider.h"

#include "foundation/async/AsyncOpResult.h"
#include "foundation/http/HttpClient.h"
#include "foundation/support/LogCapture.h"
#include "net/holder/Player.h"
#include "net/mainserver/MainServerController.h"
#include "net/mainserver/QelMainServer.h"
#include "net/matchmaking/WebSocketServer.h"
#include "net/push/FirebaseNotifications.h"
#include "net/support/TestBackendProcess.h"
#include "net/support/SignInRegistry.h"
#include "platform/signin/DesktopSignInServices.h"
#include "platform/signin/FirebaseHelper.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace qel {
namespace {

// Starts off the list of secrets, so the logs are searched for it in each test of the fixture.
constexpr const char* kPushToken = "planted-push-token-7d21";

// One launch of the client: registry, backend client, controller and provider.
class ClientRun {
public:
    // Wires one launch: the services go into the context, the backend client gets its address, and
    // the controller and Player then share that same client.
    ClientRun(test::SignInRegistry& registry, const test::TestBackendProcess& backend) : _registry(registry)
    {
        // A desktop build: no sign-in services, so the local id.
        GameContext& context = GameContext::Instance();
        context.Add<IFirebaseAuthService>(std::make_shared<DesktopFirebaseAuthService>());
        context.Add<IPlayGamesService>(std::make_shared<DesktopPlayGamesService>());
        QelMainServer::Settings settings;
        // The provider is looked up when the callback runs, not captured here, so the client needs
        // no reference to it.
        settings.dropAuthentication = [] { AuthenticationProvider::Instance().DropAuthentication(); };
        server = std::make_shared<QelMainServer>(settings);
        server->Setup(backend.Url("/"), "session-1");
        controller = std::make_shared<MainServerController>(server, std::make_unique<WebSocketServer>());
        context.Add<MainServerController>(controller);
        Player::SetMainServer(server);
    }
    // Player keeps the server in static state, so it is cleared here; otherwise the next launch
    // would begin with the client of this one.
    ~ClientRun() { Player::SetMainServer(nullptr); }

    AuthenticationProvider& Provider() { return AuthenticationProvider::Instance(); }

    // Pumps the controller (and the main thread's posted work) until `done`, at most 5 s.
    bool PumpUntil(const std::function<bool()>& done)
    {
        // A steady clock, so a change of the system time can neither cut the wait short nor
        // stretch it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is tested before the first pump, so one that already holds returns true
        // without running anything.
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            // Posted work and the controller both run on the calling thread, which is why replies
            // take effect only while a test is pumping.
            _registry.dispatcher.Update();
            controller->Update();
            // The short sleep leaves time for the HTTP work on other threads and keeps the loop
            // from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool PumpUntilIdle()
    {
        // Idle takes a complete identity, an empty queue and a session token held by the server.
        // An empty queue alone could also mean that nothing has been asked yet. Current() may
        // still be null, so it is tested first.
        return PumpUntil([this] {
            const auto& auth = Provider().Current();
            return auth && auth->HasAllData() && server->QueuedCount() == 0 && !server->SessionToken()->empty();
        });
    }

    std::shared_ptr<QelMainServer> server;
    std::shared_ptr<MainServerController> controller;

private:
    // A reference only: the registry belongs to the fixture and has to outlive the run.
    test::SignInRegistry& _registry;
};

// The backend's recorded requests of one command.
std::vector<boost::json::object> Requests(const test::TestBackendProcess& backend, const std::string& method)
{
    // Asks the backend over HTTP on each call, so a condition that polls it in PumpUntil blocks
    // for one round trip per round.
    HttpRequest request;
    request.url = backend.Url("/_test/requests");
    const HttpResponse response = HttpClient::Perform(request);
    // Throws if the body is not JSON, which fails the test at once.
    const boost::json::value all = boost::json::parse(response.body);
    std::vector<boost::json::object> found;
    for (const auto& entry : all.as_array())
        if (entry.at("method").as_string() == method)
            found.push_back(entry.as_object());
    return found;
}

// Arguments are recorded as name and value pairs. The first match wins, and a missing name gives
// the same empty string as an empty value.
std::string Arg(const boost::json::object& request, const std::string& name)
{
    for (const auto& pair : request.at("args").as_array())
        if (pair.as_array()[0].as_string() == name)
            return std::string(pair.as_array()[1].as_string());
    return {};
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SignInOverBackendTest : public ::testing::Test {
protected:
    // Set for each test, because one of them moves the static data version to data-2.
    SignInOverBackendTest() { Authentication::AssignVersionInfo("1.0", "data-1", "game-1"); }

    // Every credential seen in the run, to be looked for in the logs.
    void Remember(const std::shared_ptr<Authentication>& auth)
    {
        // May be called before there is an identity; then it adds nothing.
        if (!auth)
            return;
        // Empty values are left out because find matches an empty string at position 0 of any
        // line, which would fail the log check.
        for (const std::string* secret : {&auth->SessionToken, &auth->SupportAuth})
            if (!secret->empty())
                secrets.push_back(*secret);
        // The local id counts as a credential, since it alone is enough to sign in as the same
        // user again.
        if (auto* local = dynamic_cast<LocalAuthentication*>(auth.get()))
            secrets.push_back(local->LocalId());
    }
    void ExpectNoSecretInTheLogs()
    {
        ASSERT_FALSE(secrets.empty());
        std::vector<std::string> lines = engineLog.lines;
        for (const auto& line : log.Lines())
            lines.push_back(line.text);
        // With nothing captured the search below would pass without having looked at a single
        // line.
        ASSERT_FALSE(lines.empty());
        for (const std::string& secret : secrets)
            for (const std::string& line : lines)
                EXPECT_EQ(line.find(secret), std::string::npos) << "a credential in: " << line;
    }

    // Declared first, so the backend is up before the other members are built and goes down after
    // them.
    test::TestBackendProcess backend;
    test::SignInRegistry registry;
    test::LogLinesCapture log;
    test::EngineLogCapture engineLog;
    std::vector<std::string> secrets{kPushToken};
};

TEST_F(SignInOverBackendTest, LocalIdSignsInOnceAndIsReusedAcrossLaunches)
{
    ASSERT_GT(backend.Port(), 0);
    std::string localId;
    std::string userId;
    {
        SCOPED_TRACE("first launch: a new local id signs in");
        ClientRun run(registry, backend);
        // Nothing has been saved yet, so the provider has no identity to restore.
        EXPECT_FALSE(run.Provider().UseSavedAuthentication());
        std::shared_ptr<AsyncOpResult> result = run.Provider().RequestNewAuthentication(true);
        // Complete without any pumping: the local identity is made on the spot, and the backend
        // sign-in follows in the pumping below.
        ASSERT_TRUE(result->Completed() && result->IsSuccess());
        ASSERT_TRUE(run.PumpUntilIdle());
        // The cast to a reference throws if the provider chose another kind of identity.
        localId = dynamic_cast<LocalAuthentication&>(*run.Provider().Current()).LocalId();
        userId = run.Provider().Current()->UserId;
        EXPECT_FALSE(userId.empty());
        Remember(run.Provider().Current());
        EXPECT_EQ(Requests(backend, "auth.authenticate").size(), 1u);
    }
    // The local id is kept in a record of its own beside the identity, and neither file may show
    // it in plain text.
    for (const char* record : {"auth", "localid"}) {
        const std::string text = ReadText(registry.RecordFile(record));
        EXPECT_EQ(text.find(localId), std::string::npos) << record;
    }
    {
        SCOPED_TRACE("second launch: the saved identity, no sign-in");
        // The earlier ClientRun went out of scope with its block, so the two launches do not
        // overlap.
        registry.NewRun();
        ClientRun run(registry, backend);
        ASSERT_TRUE(run.Provider().UseSavedAuthentication());
        ASSERT_TRUE(run.PumpUntilIdle());
        EXPECT_EQ(run.Provider().Current()->UserId, userId);
        // Still 1 from the first launch: the backend process lives through both, and the saved
        // token was enough.
        EXPECT_EQ(Requests(backend, "auth.authenticate").size(), 1u);
        Remember(run.Provider().Current());

        SCOPED_TRACE("the identity dropped: the same local id signs in again");
        // Removes the identity's record but leaves the one with the local id, so the next request
        // finds the same id and the backend answers with the same user.
        run.Provider().DropAuthentication();
        EXPECT_FALSE(std::filesystem::exists(registry.RecordFile("auth")));
        run.Provider().RequestNewAuthentication(true);
        ASSERT_TRUE(run.PumpUntilIdle());
        EXPECT_EQ(dynamic_cast<LocalAuthentication&>(*run.Provider().Current()).LocalId(), localId);
        EXPECT_EQ(run.Provider().Current()->UserId, userId) << "the backend knows the local id";
        EXPECT_EQ(Requests(backend, "auth.authenticate").size(), 2u);
        Remember(run.Provider().Current());
    }
    ExpectNoSecretInTheLogs();
}

TEST_F(SignInOverBackendTest, NewDataVersionClearsTheSessionTokenAndSignsInWithTheNewVersions)
{
    {
        // The block ends the first launch, and with it the client held by Player, before the
        // registry starts a new run.
        ClientRun run(registry, backend);
        run.Provider().RequestNewAuthentication(true);
        ASSERT_TRUE(run.PumpUntilIdle());
        Remember(run.Provider().Current());
    }
    registry.NewRun();
    ClientRun run(registry, backend);
    ASSERT_TRUE(run.Provider().UseSavedAuthentication());
    // This pointer is kept through the whole renewal, which works because the sign-in reply
    // updates the identity in place.
    std::shared_ptr<Authentication> auth = run.Provider().Current();
    const std::string userId = auth->UserId;
    const std::string support = auth->SupportAuth;
    // A copy, since the version check empties the field itself.
    const std::string oldToken = auth->SessionToken;

    // The gate names a new data version at the sign-in step.
    Authentication::AssignVersionInfo("1.0", "data-2", "game-1");
    auth->PerformVersionCheck();
    // The saved versions still say data-1, so the check sees a difference and drops the token
    // while user and support values stay.
    EXPECT_TRUE(auth->SessionToken.empty());
    EXPECT_EQ(auth->UserId, userId);
    EXPECT_EQ(auth->SupportAuth, support);
    EXPECT_TRUE(log.Contains("Authentication.SessionToken has been reset"));

    // The next backend call signs in again, with the new versions in the query.
    run.server->AddRequest(RequestFields{{"method", "player.ping"}}, nullptr, nullptr);
    // Waits for both the new token and the ping to leave the queue; the token alone could arrive
    // while the ping is still pending.
    ASSERT_TRUE(run.PumpUntil([&] { return !auth->SessionToken.empty() && run.server->QueuedCount() == 0; }));
    const auto signIns = Requests(backend, "auth.authenticate");
    ASSERT_EQ(signIns.size(), 2u);
    // Requests come in order of arrival: the first launch signed in with data-1, this one with
    // data-2.
    EXPECT_EQ(Arg(signIns[0], "static_version"), "data-1");
    EXPECT_EQ(Arg(signIns[1], "static_version"), "data-2");
    EXPECT_NE(auth->SessionToken, oldToken);
    Remember(auth);

    // And the saved record follows.
    registry.NewRun();
    // The test never calls Save, so finding the new token after NewRun shows that the renewal
    // stored it.
    EXPECT_EQ(Authentication::Load()->SessionToken, auth->SessionToken);
    ExpectNoSecretInTheLogs();
}

TEST_F(SignInOverBackendTest, PushTokenGoesOutOnArrivalAndAfterEveryIdentityUpdate)
{
    ClientRun run(registry, backend);
    auto notifications = std::make_shared<FirebaseNotifications>();
    FirebaseHelper::Instance().Init();
    ASSERT_TRUE(notifications->Start());

    // Delivered before there is an identity, so the send for the arrival has to wait for the
    // sign-in.
    registry.push->DeliverToken(kPushToken);
    run.Provider().RequestNewAuthentication(true); // the sign-in reply updates the identity
    ASSERT_TRUE(run.PumpUntilIdle());
    // One send for the arrival and one for the update by the sign-in reply. The wait accepts more
    // than two so that a surplus shows up in the exact count below.
    ASSERT_TRUE(run.PumpUntil([&] { return Requests(backend, "notification.firebase_token").size() >= 2; }));
    Remember(run.Provider().Current());

    // A session code makes the backend client sign in again: one more update, one more send.
    run.Provider().Current()->MarkExpired();
    run.server->AddRequest(RequestFields{{"method", "player.ping"}}, nullptr, nullptr);
    ASSERT_TRUE(run.PumpUntil([&] { return Requests(backend, "notification.firebase_token").size() >= 3; }));
    // Lets the queue run dry first, so that a fourth send still on its way would be counted.
    ASSERT_TRUE(run.PumpUntilIdle());
    Remember(run.Provider().Current());
    const auto sent = Requests(backend, "notification.firebase_token");
    EXPECT_EQ(sent.size(), 3u);
    // The backend records "(set)" in place of the value, and a missing argument would read as
    // empty, so this also proves that the token was sent.
    for (const auto& request : sent)
        EXPECT_EQ(Arg(request, "firebase_token"), "(set)");
    ExpectNoSecretInTheLogs();
}

} // namespace
} // namespace qel
