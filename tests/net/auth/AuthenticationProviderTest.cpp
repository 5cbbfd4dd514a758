/*
 * Tests how a player's identity is obtained, bound, saved and dropped, using the registry's fakes
 * in place of the sign-in services. MakeProvider builds a provider for a chosen route, and its
 * binder appends each identity it is handed to `bound`, a null one included. Tests hold a fake
 * back, look at the pending state, then let it finish and check the result, the current identity
 * and the fakes' counters. NewRun stands for a new launch of the program: fakes are set up again,
 * while the saved local id survives.
 */
#include "net/auth/AuthenticationProvider.h"

#include "foundation/async/AsyncOpResult.h"
#include "foundation/storage/LocalStorage.h"
#include "foundation/support/LogCapture.h"
#include "net/support/SignInRegistry.h"
#include "platform/records/ProtectedStorage.h"
#include "platform/signin/DesktopSignInServices.h"
#include "platform/signin/FirebaseHelper.h"

#include <gtest/gtest.h>


namespace qel {
namespace {

using Route = AuthenticationProvider::SignInRoute;

// A random GUID's text: 8-4-4-4-12 lowercase hexadecimal digits, version 4, variant 1.
bool IsGuid(const std::string& id)
{
    if (id.size() != 36)
        return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        // The groups start at 0, 9, 14, 19 and 24, which puts the hyphens at 8, 13, 18 and 23.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = id[i];
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    // Position 14 opens the third group and holds the version digit; position 19 opens the fourth,
    // where variant 1 allows 8, 9, a or b. In "0f8fad5b-d9cb-469f-a165-70867728950e" these are '4'
    // and 'a'.
    return id[14] == '4' && std::string_view("89ab").find(id[19]) != std::string_view::npos;
}

class AuthenticationProviderTest : public ::testing::Test {
protected:
    AuthenticationProviderTest() { Authentication::AssignVersionInfo("1.0", "d1", "g1"); }

    // A provider over the registry's fakes; its binder records every identity it is given.
    std::unique_ptr<AuthenticationProvider> MakeProvider(Route route)
    {
        // The settings take a plain pointer, so the fixture owns the helper. Another call replaces
        // it, after which a provider made earlier must not be used for signing in.
        helper = std::make_unique<FirebaseHelper>(registry.firebase);
        helper->Init();
        AuthenticationProvider::Settings settings;
        settings.route = route;
        settings.firebase = helper.get();
        settings.bind = [this](const std::shared_ptr<Authentication>& a) { bound.push_back(a); };
        return std::make_unique<AuthenticationProvider>(settings);
    }

    std::optional<std::string> SavedLocalId()
    {
        // Reads the record through a storage object of its own, so the answer comes from what was
        // saved and not from the provider's memory. No record gives nullopt.
        ProtectedStorage storage = ProtectedStorage::FromRegistry();
        auto saved = LocalStorage::Load<AuthenticationProvider::LocalIdData>(storage, "localid");
        return saved ? std::optional<std::string>(saved->localId) : std::nullopt;
    }

    test::SignInRegistry registry;
    std::unique_ptr<FirebaseHelper> helper;
    std::vector<std::shared_ptr<Authentication>> bound;
};

TEST_F(AuthenticationProviderTest, LocalIdIsMadeOnceAndReusedOnLaterLaunches)
{
    auto provider = MakeProvider(Route::LocalId);
    std::shared_ptr<AsyncOpResult> result = provider->RequestNewAuthentication(true);
    // This route needs no outside service, so the request is already complete when it returns.
    ASSERT_TRUE(result->Completed());
    EXPECT_TRUE(result->IsSuccess());
    EXPECT_FALSE(provider->IsInAuthRequest());
    // The cast gives null both for another kind of identity and for no identity at all, so the
    // ASSERT after it covers both.
    auto* local = dynamic_cast<LocalAuthentication*>(provider->Current().get());
    ASSERT_NE(local, nullptr);
    const std::string id = local->LocalId();
    EXPECT_TRUE(IsGuid(id)) << id;
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0], provider->Current());
    EXPECT_TRUE(ProtectedStorage::IsEnvelope(*registry.files->Load("localid")));

    registry.NewRun();
    // A new provider knows nothing of the first one, so an equal id can only come from the saved
    // record.
    provider = MakeProvider(Route::LocalId);
    provider->RequestNewAuthentication(true);
    local = dynamic_cast<LocalAuthentication*>(provider->Current().get());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->LocalId(), id);

    // A record with an empty id gets a new one.
    ProtectedStorage storage = ProtectedStorage::FromRegistry();
    LocalStorage::Save(storage, "localid", AuthenticationProvider::LocalIdData{});
    provider->DropAuthentication();
    provider->RequestNewAuthentication(true);
    local = dynamic_cast<LocalAuthentication*>(provider->Current().get());
    ASSERT_NE(local, nullptr);
    EXPECT_FALSE(local->LocalId().empty());
    EXPECT_NE(local->LocalId(), id);
    EXPECT_EQ(SavedLocalId(), local->LocalId());
}

TEST_F(AuthenticationProviderTest, PendingSignInIsSharedAndNothingElseStarts)
{
    // Holds the sign-in open at its first step, which gives the test time to make more requests
    // while it is pending.
    registry.firebase->DeferDependencyCheck = true;
    auto provider = MakeProvider(Route::FirebaseAnonymous);
    std::shared_ptr<AsyncOpResult> first = provider->RequestNewAuthentication(true);
    EXPECT_TRUE(provider->IsInAuthRequest());
    // The argument differs from the first call's, yet the same result object comes back: a request
    // made during a sign-in joins it. The games request after it is ignored for the same reason.
    EXPECT_EQ(provider->RequestNewAuthentication(false), first);
    provider->RequestGooglePlayAuth();
    EXPECT_EQ(registry.games->SignIns, 0);

    registry.firebase->FinishDependencyCheck(DependencyStatus::Available);
    // Finishing the check is not enough; the sign-in goes on in the dispatcher's next update.
    registry.dispatcher.Update();
    EXPECT_EQ(registry.firebase->AnonymousSignIns, 1);
    ASSERT_TRUE(first->Completed());
    EXPECT_TRUE(first->IsSuccess());
    auto* firebase = dynamic_cast<FirebaseAuthentication*>(provider->Current().get());
    ASSERT_NE(firebase, nullptr);
    EXPECT_EQ(firebase->Token(), "idtoken-anon-user");
    EXPECT_FALSE(provider->IsInAuthRequest());
}

TEST_F(AuthenticationProviderTest, UnbindingTheIdentityLeavesAPendingSignInPending)
{
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "DropAuthentication" : "SetAuth(null)");
        registry.NewRun();
        registry.firebase->DeferDependencyCheck = true;
        auto provider = MakeProvider(Route::FirebaseAnonymous);
        std::shared_ptr<AsyncOpResult> pending = provider->RequestNewAuthentication(true);
        if (drop)
            provider->DropAuthentication();
        else
            provider->SetAuth(nullptr);
        // Taking the identity away is not an outcome of the sign-in. If it completed the result
        // here, a waiting caller would take it for success while Current() is null.
        EXPECT_FALSE(pending->Completed()) << "no identity is left, so the sign-in has not succeeded";
        EXPECT_TRUE(provider->IsInAuthRequest());
        EXPECT_FALSE(provider->Current());

        registry.firebase->FinishDependencyCheck(DependencyStatus::Available);
        registry.dispatcher.Update();
        ASSERT_TRUE(pending->Completed());
        EXPECT_TRUE(pending->IsSuccess());
        EXPECT_TRUE(provider->Current());
    }
}

TEST_F(AuthenticationProviderTest, SignInOutcomesOfEachRoute)
{
    struct Case {
        const char* name;
        Route route;
        bool explicitGames;
        // A plain function pointer, so the lambdas below can capture nothing and get the registry
        // as an argument.
        void (*script)(test::SignInRegistry&);
        // Expected:
        const char* errorCode; // "" = success
        const char* token;
        int anonymousSignIns;
        std::vector<std::string> codeSignIns;
        int newCodeRequests;
    };
    const Case cases[] = {
        {"anonymous", Route::FirebaseAnonymous, false, [](test::SignInRegistry&) {}, "", "idtoken-anon-user", 1, {}, 0},
        {"anonymous refused", Route::FirebaseAnonymous, false,
         [](test::SignInRegistry& r) { r.firebase->AnonymousError = "refused"; }, "FireBaseAuthFail", nullptr, 1, {}, 0},
        {"games service, new device", Route::PlayGames, false, [](test::SignInRegistry&) {}, "",
         "idtoken-games-user", 0, {"server-code-1"}, 0},
        {"games service refused: anonymous instead", Route::PlayGames, false,
         [](test::SignInRegistry& r) { r.games->SignInSucceeds = false; }, "", "idtoken-anon-user", 1, {}, 0},
        {"games service, failed link: one new code", Route::PlayGames, false,
         [](test::SignInRegistry& r) {
             // An anonymous user is already signed in, so the games account is first linked to it
             // with code 1. The link yields no user, so a new code is requested, and the sign-in
             // that follows uses "server-code-2", the only code in the expected list.
             r.firebase->Current = FirebaseUser{"anon-user", "", "anonymous"};
             r.firebase->LinkGivesUser = false;
         },
         "", "idtoken-games-user", 0, {"server-code-2"}, 1},
        {"explicit games sign-in", Route::LocalId, true, [](test::SignInRegistry&) {}, "", "idtoken-games-user", 0,
         {"server-code-1"}, 0},
        {"explicit games sign-in refused: no fallback", Route::LocalId, true,
         [](test::SignInRegistry& r) { r.games->SignInSucceeds = false; }, "GPG Auth Failed", nullptr, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with fresh counters, which is why the expected numbers do not add up
        // from case to case. The script has to come after it, as it changes the fakes of this run.
        registry.NewRun();
        c.script(registry);
        bound.clear();
        auto provider = MakeProvider(c.route);
        std::shared_ptr<AsyncOpResult> result;
        // Keeps the games sign-in pending until FinishSignIn, so that in the explicit case the
        // second request finds one to join.
        registry.games->DeferSignIn = true;
        if (c.explicitGames) {
            // Its pending result is the one a later request is handed.
            provider->RequestGooglePlayAuth();
            result = provider->RequestNewAuthentication(true);
            // A sign-in the player asks for must not be silent.
            EXPECT_EQ(registry.games->LastSilent, false);
        } else {
            result = provider->RequestNewAuthentication(true);
        }
        registry.games->FinishSignIn();
        EXPECT_FALSE(provider->IsInAuthRequest());
        ASSERT_TRUE(result->Completed());
        EXPECT_EQ(result->Error().Code(), c.errorCode);
        if (c.token) {
            auto* firebase = dynamic_cast<FirebaseAuthentication*>(provider->Current().get());
            ASSERT_NE(firebase, nullptr);
            EXPECT_EQ(firebase->Token(), c.token);
            // One binding even where the games service was refused and the anonymous sign-in took
            // over.
            EXPECT_EQ(bound.size(), 1u);
        } else {
            EXPECT_FALSE(provider->Current());
            // A failed sign-in does not call the binder at all, not even with null.
            EXPECT_TRUE(bound.empty());
        }
        EXPECT_EQ(registry.firebase->AnonymousSignIns, c.anonymousSignIns);
        EXPECT_EQ(registry.firebase->CredentialSignIns, c.codeSignIns);
        EXPECT_EQ(registry.games->NewCodeRequests, c.newCodeRequests);
    }
}

TEST_F(AuthenticationProviderTest, SavedIdentityIsRestoredAndDroppedWithItsRecord)
{
    auto provider = MakeProvider(Route::LocalId);
    // Without a saved record nothing is restored and the binder is left alone.
    EXPECT_FALSE(provider->UseSavedAuthentication());
    EXPECT_TRUE(bound.empty());

    LocalAuthentication saved("0f8fad5b-d9cb-469f-a165-70867728950e");
    saved.UserId = "u1";
    saved.SessionToken = "s";
    saved.SupportAuth = "x";
    Authentication::Save(saved);

    // Created after the save, so the captures hold only what restoring the identity logs.
    test::LogLinesCapture log;
    test::EngineLogCapture engineLog;
    EXPECT_TRUE(provider->UseSavedAuthentication());
    EXPECT_TRUE(log.Contains("Using saved auth LocalAuthentication"));
    EXPECT_TRUE(engineLog.Contains("SetAuth LocalAuthentication"));
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0]->UserId, "u1");

    provider->DropAuthentication();
    EXPECT_FALSE(provider->Current());
    ASSERT_EQ(bound.size(), 2u);
    // Dropping calls the binder with null, so whoever uses the identity learns that it is gone.
    EXPECT_EQ(bound[1], nullptr);
    // The record has to go as well, or the next UseSavedAuthentication would bring the dropped
    // identity back.
    EXPECT_FALSE(std::filesystem::exists(registry.RecordFile("auth")));
}

TEST_F(AuthenticationProviderTest, DesktopBuildsSignInWithTheLocalId)
{
    // Replaces the fakes before the shared provider is first asked for, since its route follows
    // from the services registered at that time.
    GameContext::Instance().Add<IFirebaseAuthService>(std::make_shared<DesktopFirebaseAuthService>());
    GameContext::Instance().Add<IPlayGamesService>(std::make_shared<DesktopPlayGamesService>());
    EXPECT_EQ(AuthenticationProvider::Instance().Route(), Route::LocalId);
    AuthenticationProvider::Instance().RequestNewAuthentication(true);
    EXPECT_NE(dynamic_cast<LocalAuthentication*>(AuthenticationProvider::Instance().Current().get()), nullptr);

    registry.NewRun();
    // The new run registers the fakes again, and the shared provider has to choose its route anew
    // instead of keeping LocalId.
    EXPECT_EQ(AuthenticationProvider::Instance().Route(), Route::PlayGames) << "the fakes stand for a phone";
}

} // namespace
} // namespace qel
