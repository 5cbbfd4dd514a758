/*
 * Checks the static sign-in calls, which look up the games service in the global GameContext and
 * report through a callback. A success also publishes a sign-in event on the message bus; a
 * failure logs a warning instead. The fake answers before a call returns, so callbacks and events
 * can be counted straight after it.
 */
#include "platform/signin/GooglePlayPlatform.h"

#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "foundation/messaging/InGameMessagingCenter.h"
#include "foundation/support/LogCapture.h"
#include "platform/fakes/FakePlayGamesService.h"
#include "platform/signin/SignInEvent.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

class GooglePlayPlatformTest : public ::testing::Test {
protected:
    GooglePlayPlatformTest()
    {
        GameContext::SetInstance(std::make_unique<GameContext>());
        GameContext::Instance().Add<IPlayGamesService>(games);
        GameContext::Instance().Add<IMessagingCenter>(bus);
        // Subscribed before any sign-in, so signInEvents counts the announcements from the start
        // of the test.
        bus->Subscribe<SignInEvent>(MessageHandler<SignInEvent>::Keyed(this, "count", [this](const SignInEvent&) {
            ++signInEvents;
        }));
    }
    ~GooglePlayPlatformTest() override { GameContext::SetInstance(nullptr); }

    std::shared_ptr<FakePlayGamesService> games = std::make_shared<FakePlayGamesService>();
    std::shared_ptr<InGameMessagingCenter> bus = std::make_shared<InGameMessagingCenter>();
    int signInEvents = 0;
    test::LogLinesCapture log;
    // Two separate captures: the success line is expected here and the warning of a failed sign-in
    // in log, so the auth code is searched for in both.
    test::EngineLogCapture engineLog;
};

TEST_F(GooglePlayPlatformTest, InitAsksForServerAuthCodesAndActivates)
{
    GooglePlayPlatform::Init();
    // Config holds nothing until Init has passed one, so it has to be checked before it is read.
    ASSERT_TRUE(games->Config);
    EXPECT_TRUE(games->Config->RequestServerAuthCode);
    EXPECT_FALSE(games->Config->ForceRefresh);
    EXPECT_TRUE(games->Activated);
}

TEST_F(GooglePlayPlatformTest, SuccessHandsTheCodeOnAndAnnouncesTheSignInWithoutLoggingTheCode)
{
    games->ServerAuthCode = "planted-auth-code";
    std::vector<std::pair<bool, std::string>> calls;
    GooglePlayPlatform::Authenticate([&](bool ok, std::string code) { calls.emplace_back(ok, code); }, true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(true, std::string("planted-auth-code")));
    EXPECT_EQ(games->LastSilent, true);
    EXPECT_EQ(signInEvents, 1);
    EXPECT_TRUE(engineLog.Contains("GooglePlayPlatform: authentication successful Player g123"));
    EXPECT_TRUE(GooglePlayPlatform::IsSignedIn());
    EXPECT_FALSE(engineLog.Contains("planted-auth-code"));
    EXPECT_FALSE(log.Contains("planted-auth-code"));

    GooglePlayPlatform::SignOut();
    EXPECT_FALSE(GooglePlayPlatform::IsSignedIn());
}

TEST_F(GooglePlayPlatformTest, FailureCallsBackWithoutCodeAndWarns)
{
    games->SignInSucceeds = false;
    std::vector<std::pair<bool, std::string>> calls;
    GooglePlayPlatform::Authenticate([&](bool ok, std::string code) { calls.emplace_back(ok, code); }, false);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(false, std::string()));
    EXPECT_EQ(signInEvents, 0);
    EXPECT_TRUE(log.Contains("GooglePlayPlatform: can't authenticate - sign-in refused"));
}

TEST_F(GooglePlayPlatformTest, DesktopReportsTheServiceUnavailable)
{
    // Replaces the fixture's context with an empty one, so no games service can be found, as on a
    // platform that has none. The callback must still be called once with false, or a caller
    // waiting for it would never go on.
    GameContext::SetInstance(std::make_unique<GameContext>());
    EXPECT_FALSE(GooglePlayPlatform::IsSupported());
    std::vector<bool> calls;
    GooglePlayPlatform::Authenticate([&](bool ok, std::string) { calls.push_back(ok); }, true);
    EXPECT_EQ(calls, std::vector<bool>{false});
}

} // namespace
} // namespace qel
