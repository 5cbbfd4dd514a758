/*
 * Runs the sign-in routines as chains of callbacks over one service object, held back until a
 * single dependency check has finished. Init starts the check; WhenInitialized queues work until
 * OnDependenciesChecked releases it, and later runs it directly. AnonymousAuth and GooglePlayAuth
 * obtain a user, by signing in or linking, and pass it to FinishWithToken for the ID token. The
 * status, flags and waiter list are shared under _mutex. Without a call to Init, queued work never
 * runs.
 */
#include "platform/signin/FirebaseHelper.h"

#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "platform/signin/DesktopSignInServices.h"
#include "platform/signin/GooglePlayPlatform.h"

#include <boost/describe/enum_to_string.hpp>

#include <atomic>

namespace qel {

namespace {

// Calls the routine's callback at most once, whichever path ends it.
FirebaseHelper::TokenCallback Once(FirebaseHelper::TokenCallback callback)
{
    // The flag is shared because std::function copies its target: all copies handed to the steps
    // of a routine see the same one. The first exchange returns false and lets the call through,
    // later ones return true and are dropped.
    auto called = std::make_shared<std::atomic<bool>>(false);
    return [called, callback = std::move(callback)](std::optional<std::string> token) {
        if (!called->exchange(true))
            callback(std::move(token));
    };
}

void PostToMainThread(std::function<void()> action)
{
    VantorMainThreadDispatcher* dispatcher = nullptr;
    // A runtime_error from Instance() is taken to mean that there is no dispatcher. Invoke stays
    // outside the try, so an error of its own is not mistaken for that.
    try {
        dispatcher = &VantorMainThreadDispatcher::Instance();
    } catch (const std::runtime_error&) {
        dispatcher = nullptr;
    }
    if (dispatcher)
        dispatcher->Invoke(std::move(action));
    else
        action();
}

} // namespace

FirebaseHelper::FirebaseHelper(std::shared_ptr<IFirebaseAuthService> service) : _service(std::move(service))
{
    // Keeps _service non-null for the helper's whole life; the other methods use it without a
    // check.
    if (!_service)
        _service = std::make_shared<DesktopFirebaseAuthService>();
}

FirebaseHelper& FirebaseHelper::Instance()
{
    GameContext& context = GameContext::Instance();
    if (!context.Has<FirebaseHelper>() || !context.Get<FirebaseHelper>()) {
        // Stays null when the registry has no service, which the constructor turns into the
        // desktop one.
        std::shared_ptr<IFirebaseAuthService> service;
        if (context.Has<IFirebaseAuthService>())
            service = context.GetShared<IFirebaseAuthService>();
        context.Add<FirebaseHelper>(std::make_shared<FirebaseHelper>(std::move(service)));
    }
    return *context.Get<FirebaseHelper>();
}

bool FirebaseHelper::IsSupported() const { return _service->IsSupported(); }

void FirebaseHelper::Init()
{
    {
        MutexLock lock(_mutex);
        if (_started)
            return;
        _started = true;
    }
    // Called after the lock is released, because a service may finish at once on this thread, as
    // the desktop one does, and OnDependenciesChecked locks _mutex again. The callback holds a
    // bare pointer, so the helper must outlive the check.
    _service->CheckAndFixDependencies([this](DependencyStatus status) { OnDependenciesChecked(status); });
}

void FirebaseHelper::OnDependenciesChecked(DependencyStatus status)
{
    {
        MutexLock lock(_mutex);
        if (_initialized)
            return;
        _initStatus = status;
    }
    if (status != DependencyStatus::Available)
        Log::Warning(std::string("Could not resolve all Firebase dependencies: ") +
                     boost::describe::enum_to_string(status, "Unknown"));
    else
        Log::Trace("FirebaseApp: inited");
    // Handlers run before _initialized is set: they can read the new InitStatus, but IsInitialized
    // is still false. A continuation they pass to WhenInitialized is queued and released by the
    // swap below.
    _onInit.Raise(status);
    _onInit.Clear();
    std::vector<std::function<void()>> waiters;
    {
        MutexLock lock(_mutex);
        // Set under the same lock as the swap, so a continuation either gets into the list in time
        // or sees the flag and runs directly; none is left behind.
        _initialized = true;
        waiters.swap(_waiters);
    }
    // Waiters are released on a failed check too. On the desktop a waiting AnonymousAuth then gets
    // the service's error and ends with no token.
    for (auto& waiter : waiters)
        PostToMainThread(std::move(waiter));
}

DependencyStatus FirebaseHelper::InitStatus() const
{
    MutexLock lock(_mutex);
    return _initStatus;
}

bool FirebaseHelper::IsInitialized() const
{
    MutexLock lock(_mutex);
    return _initialized;
}

void FirebaseHelper::WhenInitialized(std::function<void()> continuation)
{
    {
        MutexLock lock(_mutex);
        if (!_initialized) {
            _waiters.push_back(std::move(continuation));
            return;
        }
    }
    // Runs on the calling thread and outside the lock, so the continuation may use the helper
    // again.
    continuation();
}

Task<void> FirebaseHelper::InitTask()
{
    // A named local stays in the coroutine's frame while it is suspended. The task completes
    // whatever the status, so the awaiting code has to read InitStatus itself.
    auto start = [this](Completion<void> completion) { WhenInitialized([completion] { completion.SetResult(); }); };
    co_await FromCallback<void>(start);
}

void FirebaseHelper::FinishWithToken(const std::string& routine, const FirebaseUser& user, TokenCallback callback)
{
    _service->GetIdToken(user, false, [routine, callback](std::optional<std::string> token, std::string error) {
        // An empty token counts as a failure even without an error, so a caller that receives a
        // token never gets an empty one.
        if (!error.empty() || !token || token->empty()) {
            Log::Warning(routine + " failed: " + (error.empty() ? std::string("no ID token") : error));
            callback(std::nullopt);
            return;
        }
        callback(std::move(token));
    });
}

void FirebaseHelper::AnonymousAuth(TokenCallback callback)
{
    // Wrapped before anything can fail, so each later step reports through the same one-time
    // callback.
    TokenCallback done = Once(std::move(callback));
    WhenInitialized([this, done] {
        _service->SignInAnonymously([this, done](std::optional<FirebaseUser> user, std::string error) {
            if (!error.empty() || !user) {
                Log::Warning("AnonymousAuth failed: " + (error.empty() ? std::string("no user") : error));
                done(std::nullopt);
                return;
            }
            Log::Info("AnonymousAuth: token provider id = " + user->ProviderData);
            FinishWithToken("AnonymousAuth", *user, done);
        });
    });
}

void FirebaseHelper::SignInWithCode(const std::string& code, TokenCallback callback)
{
    // The callback comes in already wrapped by GooglePlayAuth, whose two sign-in paths both end
    // here.
    const FirebaseCredential credential = _service->PlayGamesCredential(code);
    _service->SignInWithCredential(credential, [this, callback](std::optional<FirebaseUser> user, std::string error) {
        if (!error.empty() || !user) {
            Log::Warning("GooglePlayAuth failed: " + (error.empty() ? std::string("no user") : error));
            callback(std::nullopt);
            return;
        }
        Log::Info("GooglePlayAuth: before token");
        FinishWithToken("GooglePlayAuth", *user, callback);
    });
}

void FirebaseHelper::GooglePlayAuth(std::string authCode, TokenCallback callback)
{
    TokenCallback done = Once(std::move(callback));
    WhenInitialized([this, authCode = std::move(authCode), done] {
        // Read only after the check has finished, not when the routine was called. With no user
        // the code is used to sign in; with one it is first used to link, so that the existing
        // user is kept.
        const std::optional<FirebaseUser> current = _service->CurrentUser();
        if (!current) {
            SignInWithCode(authCode, done);
            return;
        }
        const FirebaseCredential credential = _service->PlayGamesCredential(authCode);
        // None arrives here both for an error and for a link that gave no user, and either way the
        // routine goes on with a new code.
        LinkCredential(*current, credential, [this, done](std::optional<FirebaseUser> linked) {
            if (linked) {
                Log::Info("GooglePlayAuth: before token");
                FinishWithToken("GooglePlayAuth", *linked, done);
                return;
            }
            // The first code is spent: sign in with a fresh one instead.
            GooglePlayPlatform::GetNewAuthCode([this, done](std::string code) {
                if (code.empty()) {
                    Log::Warning("GooglePlayAuth failed: no new server auth code");
                    done(std::nullopt);
                    return;
                }
                SignInWithCode(code, done);
            });
        });
    });
}

void FirebaseHelper::LinkCredential(const FirebaseUser& user, const FirebaseCredential& credential,
                                    std::function<void(std::optional<FirebaseUser>)> callback)
{
    // The credential's secret is a one-time code: only its provider is named.
    Log::Info("LinkCredential " + user.UserId + " " + credential.Provider);
    _service->LinkWithCredential(
        user, credential, [callback = std::move(callback)](std::optional<FirebaseUser> linked, std::string error) {
            if (!error.empty()) {
                Log::Warning("LinkWithCredentialAsync exception: " + error);
                callback(std::nullopt);
                return;
            }
            // A link without error may still bring no user; that is passed on without a warning.
            if (linked)
                Log::Trace("Credentials successfully linked to Firebase user: " + linked->DisplayName + " (" +
                           linked->UserId + ")");
            callback(std::move(linked));
        });
}

void FirebaseHelper::DeleteUser()
{
    // There is no callback: the outcome shows only as a warning in the log, and a successful
    // deletion logs nothing.
    WhenInitialized([this] {
        const std::optional<FirebaseUser> current = _service->CurrentUser();
        if (!current) {
            Log::Warning("DeleteUser failed: no current user");
            return;
        }
        _service->DeleteUser(*current, [](std::string error) {
            if (!error.empty())
                Log::Warning("DeleteUser failed: " + error);
        });
    });
}

} // namespace qel
