// The identity's sign-in query, version rule and saved record.

#include "net/auth/Authentication.h"

#include "net/support/BackendClientSupport.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace test;

// The version strings are static state of Authentication and outlive a test, so the fixture sets
// them before each one and blanks them afterwards.
class AuthenticationRecordTest : public ::testing::Test {
protected:
    // The space and the ampersand are chosen to show up as %20 and %26 in the query.
    void SetUp() override { Authentication::AssignVersionInfo("1.0", "d 7", "g&1"); }
    void TearDown() override { Authentication::AssignVersionInfo("", "", ""); }
    TestRegistry registry;
    LogCapture log;
};

TEST_F(AuthenticationRecordTest, TheSignInQueryCarriesEveryValuePercentEncoded)
{
    // Left raw, the & in the id would end local_id and start a new argument named c.
    EXPECT_EQ(LocalAuthentication("a b&c=d").GetAuthRequest(),
              "?method=auth.authenticate&type=LOCALID&client_version=1.0&static_version=d%207&game_version=g%261"
              "&local_id=a%20b%26c%3Dd");
    // A raw + is commonly decoded as a space, so it has to travel as %2B.
    EXPECT_EQ(FirebaseAuthentication("x+y/z").GetAuthRequest(),
              "?method=auth.authenticate&type=FIREBASE&client_version=1.0&static_version=d%207&game_version=g%261"
              "&firebase_token=x%2By%2Fz");
}

TEST_F(AuthenticationRecordTest, ANewVersionClearsOnlyTheSessionToken)
{
    FirebaseAuthentication auth("planted-firebase-Xy");
    auth.UserId = "u1";
    auth.SessionToken = "s";
    auth.SupportAuth = "p";
    // The versions have not changed since the identity was made, so this first check keeps the
    // token.
    auth.PerformVersionCheck();
    EXPECT_EQ(auth.SessionToken, "s");
    // One differing value out of three, 1.0 to 1.1, is enough to clear the token.
    Authentication::AssignVersionInfo("1.1", "d 7", "g&1");
    auth.PerformVersionCheck();
    EXPECT_TRUE(auth.SessionToken.empty());
    EXPECT_EQ(auth.UserId, "u1");
    EXPECT_EQ(auth.SupportAuth, "p");
    EXPECT_EQ(auth.ClientVersion, "1.1");
    EXPECT_FALSE(auth.HasAllData());
    // Exactly one line: the first check, which changed nothing, logged nothing.
    EXPECT_EQ(log.Count("Authentication.SessionToken has been reset"), 1u);
}

TEST_F(AuthenticationRecordTest, TheSavedRecordRestoresTheIdentityWithItsOwnVersions)
{
    FirebaseAuthentication auth("planted-firebase-Xy");
    auth.UserId = "u1";
    auth.SessionToken = "planted-session-Q";
    auth.SupportAuth = "planted-support-Q";
    Authentication::Save(auth);
    // Changed after the save, so a load that took the current versions would show "9" and not
    // "1.0".
    Authentication::AssignVersionInfo("9", "9", "9");
    auto loaded = Authentication::Load();
    ASSERT_TRUE(loaded);
    // The static_cast on the next line is valid only because this assertion stops the test for
    // another type.
    ASSERT_EQ(loaded->Type, Authentication::AuthType::Firebase);
    EXPECT_EQ(static_cast<FirebaseAuthentication&>(*loaded).Token(), "planted-firebase-Xy");
    EXPECT_EQ(loaded->SessionToken, "planted-session-Q");
    EXPECT_EQ(loaded->ClientVersion, "1.0");

    Authentication::DeleteSavedAuthentication();
    EXPECT_EQ(Authentication::Load(), nullptr);
    log.Plant("planted-firebase-Xy");
    log.Plant("planted-session-Q");
    log.ExpectNoSecret();
}

TEST_F(AuthenticationRecordTest, AnUnusableRecordIsReportedAndGivesNoIdentity)
{
    struct Case {
        std::string record;
        std::string warning;
    };
    // Type 0 is reported by name and 3 as a bare number. The content is JSON text inside a JSON
    // string, so the outer record parses in all four cases.
    const std::vector<Case> cases{
        {R"({"type":0,"content":"{}"})", "Authentication.Load: type `None` is not supported"},
        {R"({"type":3,"content":"{}"})", "Authentication.Load: type `3` is not supported"},
        {R"({"type":1,"content":"{\"localId\":5}"})", "Authentication.Load: failed to parse content"},
        {R"({"type":1,"content":"not json planted-local-77"})", "Authentication.Load: failed to parse content"},
    };
    // This text sits inside the unparsable content, so the warning must not quote what it failed
    // to read.
    log.Plant("planted-local-77");
    for (const auto& c : cases) {
        registry.records["auth"] = c.record;
        // Two cases share one warning, so the count is compared with its value before the load: 0
        // to 1, then 1 to 2.
        const std::size_t before = log.Count(c.warning);
        EXPECT_EQ(Authentication::Load(), nullptr) << c.record;
        EXPECT_EQ(log.Count(c.warning), before + 1) << c.record;
    }
    log.ExpectNoSecret();
}

TEST_F(AuthenticationRecordTest, UpdateFromDataStoresTheReplyAndTellsFollowers)
{
    LocalAuthentication auth("id");
    int updates = 0;
    // The follower counts a call only if the identity is already complete, so 1 shows that the
    // reply was stored before followers were told.
    auth.OnUpdate.Subscribe([&](Authentication& a) { updates += a.HasAllData() ? 1 : 0; });
    AuthResponse reply;
    reply.user_id = "u9";
    reply.token = "planted-session-R";
    reply.support_sig = "planted-support-R";
    auth.UpdateFromData(reply);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(auth.UserId, "u9");
    EXPECT_EQ(log.Count("Authentication.UpdateFromData: UserId=u9"), 1u);
    log.Plant("planted-session-R");
    log.Plant("planted-support-R");
    log.ExpectNoSecret();
}

} // namespace
} // namespace qel
