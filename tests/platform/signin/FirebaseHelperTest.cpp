/*
 * Drives the sign-in routines against a scripted auth service and games service. A routine waits
 * for the dependency check, resumes on the main thread through the dispatcher, and hands its
 * callback one outcome: an id token, or nothing on failure. When the fakes answer at once, a
 * routine ends inside the call, so only the tests that defer the check update the dispatcher. The
 * games service is found through the global GameContext, not passed in.
 */
#include "platform/signin/FirebaseHelper.h"

#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/GameContext.h"
#include "foundation/support/LogCapture.h"
#include "platform/fakes/FakeFirebaseAuthService.h"
#include "platform/fakes/FakePlayGamesService.h"

#include <gtest/gtest.h>

#include <thread>

namespace qel {
namespace {

// The outcomes one sign-in routine delivered.
struct Delivered {
    // One entry per call of the callback, so the size shows that a routine ended exactly once;
    // nullopt is a failure.
    std::vector<std::optional<std::string>> tokens;
    // The callback keeps a pointer to this object, which must stay in place until the routine has
    // ended.
    FirebaseHelper::TokenCallback Callback()
    {
        return [this](std::optional<std::string> token) { tokens.push_back(std::move(token)); };
    }
};

class FirebaseHelperTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so games already exists here, and helper is created
    // before the context is set.
    FirebaseHelperTest()
    {
        GameContext::SetInstance(std::make_unique<GameContext>());
        GameContext::Instance().Add<IPlayGamesService>(games);
    }
    // The context is global; clearing it keeps the fakes of one test from reaching the next.
    ~FirebaseHelperTest() override { GameContext::SetInstance(nullptr); }

    VantorMainThreadDispatcher dispatcher;
    std::shared_ptr<FakeFirebaseAuthService> service = std::make_shared<FakeFirebaseAuthService>();
    std::shared_ptr<FakePlayGamesService> games = std::make_shared<FakePlayGamesService>();
    FirebaseHelper helper{service};
    test::LogLinesCapture log;
};

TEST_F(FirebaseHelperTest, SignInStartedBeforeTheDependencyCheckWaitsForIt)
{
    service->DeferDependencyCheck = true;
    std::vector<DependencyStatus> raised;
    helper.OnInit().Subscribe([&](DependencyStatus s) { raised.push_back(s); });
    helper.Init();
    // The second call starts no check of its own: the service is asked once.
    helper.Init();
    EXPECT_EQ(service->DependencyChecks, 1);

    Delivered delivered;
    helper.AnonymousAuth(delivered.Callback());
    dispatcher.Update();
    EXPECT_EQ(service->AnonymousSignIns, 0);
    EXPECT_TRUE(delivered.tokens.empty());

    // The check finishes on a platform thread; the sign-in goes on on the main thread.
    std::thread platform([&] { service->FinishDependencyCheck(DependencyStatus::Available); });
    platform.join();
    EXPECT_EQ(service->AnonymousSignIns, 0) << "nothing runs on the platform thread but the check";
    dispatcher.Update();
    ASSERT_EQ(delivered.tokens.size(), 1u);
    EXPECT_EQ(delivered.tokens[0], "idtoken-anon-user");
    EXPECT_EQ(raised, std::vector<DependencyStatus>{DependencyStatus::Available});
    EXPECT_FALSE(helper.OnInit().HasSubscribers());
    EXPECT_TRUE(log.Contains("FirebaseApp: inited"));
    EXPECT_EQ(service->TokenRefreshFlags, std::vector<bool>{false});
}

TEST_F(FirebaseHelperTest, InitTaskCompletesOnTheMainThreadOnceTheCheckHasFinished)
{
    service->DeferDependencyCheck = true;
    helper.Init();
    int completed = 0;
    Spawn(Executor(MainThreadExecutor(dispatcher)), helper.InitTask(), [&](std::exception_ptr failure) {
        EXPECT_FALSE(failure);
        ++completed;
    });
    // Several updates, so the task is shown to wait for the check and not merely to need another
    // frame.
    for (int frame = 0; frame < 3; ++frame)
        dispatcher.Update();
    EXPECT_EQ(completed, 0);

    service->FinishDependencyCheck(DependencyStatus::UnavailableOther); // a failed check ends it too
    for (int frame = 0; frame < 3; ++frame)
        dispatcher.Update();
    EXPECT_EQ(completed, 1);
}

TEST_F(FirebaseHelperTest, FailedDependencyCheckIsLoggedAndSignInsStillEnd)
{
    service->Status = DependencyStatus::UnavailableMissing;
    service->AnonymousError = "service missing";
    helper.Init();
    // Initialized means that the check has finished, not that it went well; the status holds the
    // result.
    EXPECT_TRUE(helper.IsInitialized());
    EXPECT_EQ(helper.InitStatus(), DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));

    Delivered delivered;
    helper.AnonymousAuth(delivered.Callback());
    ASSERT_EQ(delivered.tokens.size(), 1u);
    EXPECT_FALSE(delivered.tokens[0]);
    EXPECT_TRUE(log.Contains("AnonymousAuth failed: service missing"));
}

TEST_F(FirebaseHelperTest, GamesServiceSignInUsesTheUserKeptFromEarlierLaunches)
{
    struct Case {
        const char* name;
        bool hasUser;
        bool linkGivesUser;
        std::string linkError;
        std::deque<std::string> newCodes;
        // Expected:
        std::vector<std::string> signIns;
        int newCodeRequests;
        std::optional<std::string> token;
    };
    // A kept user is first linked with code-1. If that fails or gives no user, code-1 is not used
    // again: in the third row one new code is requested, code-2 signs in and code-3 stays unused.
    // With no code to be had, the routine fails after that single request.
    const Case cases[] = {
        {"no user: signs in with the code", false, true, "", {"code-2"}, {"code-1"}, 0, "idtoken-games-user"},
        {"linked to the user", true, true, "", {"code-2"}, {}, 0, "idtoken-anon-user"},
        {"link gives none: one fresh code", true, false, "", {"code-2", "code-3"}, {"code-2"}, 1, "idtoken-games-user"},
        {"link fails: one fresh code", true, true, "already linked", {"code-2"}, {"code-2"}, 1, "idtoken-games-user"},
        {"no fresh code: fails", true, false, "", {}, {}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fake = std::make_shared<FakeFirebaseAuthService>();
        if (c.hasUser)
            fake->Current = FirebaseUser{"anon-user", "", "anonymous"};
        fake->LinkGivesUser = c.linkGivesUser;
        fake->LinkError = c.linkError;
        // games is shared by all rows, unlike the auth fake, so its queue and counter are set
        // anew.
        games->NewCodes = c.newCodes;
        games->NewCodeRequests = 0;
        FirebaseHelper caseHelper(fake);
        caseHelper.Init();
        // Drops the lines logged by Init, so the checks below see only this routine.
        log.Clear();

        Delivered delivered;
        caseHelper.GooglePlayAuth("code-1", delivered.Callback());
        ASSERT_EQ(delivered.tokens.size(), 1u);
        EXPECT_EQ(delivered.tokens[0], c.token);
        EXPECT_EQ(fake->CredentialSignIns, c.signIns);
        EXPECT_EQ(games->NewCodeRequests, c.newCodeRequests);
        // One link attempt whenever a user was there, even if it failed.
        EXPECT_EQ(fake->LinkedSecrets.size(), c.hasUser ? 1u : 0u);
        // The prefix idtoken- covers the tokens of both users.
        for (const char* secret : {"code-1", "code-2", "idtoken-"})
            EXPECT_FALSE(log.Contains(secret)) << secret;
        if (c.hasUser) {
            EXPECT_TRUE(log.Contains("LinkCredential anon-user playgames"));
        }
    }
}

TEST_F(FirebaseHelperTest, EveryFailingStepEndsTheRoutineOnceWithoutToken)
{
    struct Case {
        const char* name;
        void (*script)(FakeFirebaseAuthService&);
        bool anonymous;
        const char* warning;
    };
    // The second row of each pair lets the sign-in succeed and refuses only the token, which still
    // has to count as a failure. No user is set, so the games rows go straight to the credential
    // sign-in.
    const Case cases[] = {
        {"anonymous sign-in refused", [](FakeFirebaseAuthService& f) { f.AnonymousError = "refused"; }, true,
         "AnonymousAuth failed: refused"},
        {"anonymous token refused", [](FakeFirebaseAuthService& f) { f.TokenError = "no token"; }, true,
         "AnonymousAuth failed: no token"},
        {"credential sign-in refused", [](FakeFirebaseAuthService& f) { f.SignInError = "bad code"; }, false,
         "GooglePlayAuth failed: bad code"},
        {"games token refused", [](FakeFirebaseAuthService& f) { f.TokenError = "no token"; }, false,
         "GooglePlayAuth failed: no token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fake = std::make_shared<FakeFirebaseAuthService>();
        c.script(*fake);
        FirebaseHelper caseHelper(fake);
        caseHelper.Init();
        Delivered delivered;
        if (c.anonymous)
            caseHelper.AnonymousAuth(delivered.Callback());
        else
            caseHelper.GooglePlayAuth("code-1", delivered.Callback());
        ASSERT_EQ(delivered.tokens.size(), 1u);
        EXPECT_FALSE(delivered.tokens[0]);
        // The log is not cleared between rows; this works because each row has its own warning
        // text.
        EXPECT_TRUE(log.Contains(c.warning));
    }
}

TEST_F(FirebaseHelperTest, DeleteUserRemovesTheCurrentUser)
{
    service->Current = FirebaseUser{"anon-user", "", "anonymous"};
    helper.Init();
    helper.DeleteUser();
    EXPECT_EQ(service->Deletions, 1);
    EXPECT_FALSE(service->Current);
}

} // namespace
} // namespace qel
