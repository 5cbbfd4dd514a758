#pragma once

#include "foundation/async/Task.h"
#include "foundation/core/Event.h"
#include "foundation/core/ThreadSafety.h"
#include "platform/signin/IFirebaseAuthService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

// The client's use of the sign-in service: its dependency check, anonymous sign-in, sign-in
// with a games-service auth code (linked to the user kept from earlier launches), user
// deletion. Every sign-in routine waits for the dependency check, then ends by calling its
// callback exactly once with the user's ID token, or none when any step failed (after one
// warning). Credentials, codes and tokens are never logged.
//
// Threads: the dependency check completes on a platform worker thread, which only stores the
// status, logs, raises OnInit and releases the waiters, each posted to the main thread through
// the registered main-thread dispatcher (run at once when none is registered). Everything else
// on the main thread. Locks: _mutex guards the status and the waiters; it is never held while
// a callback or handler runs.
class FirebaseHelper {
public:
    using TokenCallback = std::function<void(std::optional<std::string> token)>;

    // Works on `service`.
    explicit FirebaseHelper(std::shared_ptr<IFirebaseAuthService> service);
    FirebaseHelper(const FirebaseHelper&) = delete;
    FirebaseHelper& operator=(const FirebaseHelper&) = delete;

    // The process-wide helper kept in the registry, made on first use over the registry's
    // IFirebaseAuthService (the desktop one, which reports the service unavailable, when none
    // is registered).
    static FirebaseHelper& Instance();

    bool IsSupported() const;

    // Starts the dependency check and returns at once. Only the first call starts it.
    void Init();
    DependencyStatus InitStatus() const;
    bool IsInitialized() const;
    // Raised once when the dependency check has finished (on the thread that finished it),
    // then cleared.
    Event<DependencyStatus>& OnInit() { return _onInit; }
    // Runs `continuation` on the main thread once the dependency check has finished (at once
    // when it has), whatever its result.
    void WhenInitialized(std::function<void()> continuation);
    // Completes when the dependency check has finished.
    Task<void> InitTask();

    void AnonymousAuth(TokenCallback callback);
    void GooglePlayAuth(std::string authCode, TokenCallback callback);
    // Links `credential` to `user`: the linked user, or none when the link gave none or failed.
    void LinkCredential(const FirebaseUser& user, const FirebaseCredential& credential,
                        std::function<void(std::optional<FirebaseUser>)> callback);
    void DeleteUser();

private:
    void OnDependenciesChecked(DependencyStatus status);
    // Gets the ID token of `user` and ends the routine named `routine`.
    void FinishWithToken(const std::string& routine, const FirebaseUser& user, TokenCallback callback);
    void SignInWithCode(const std::string& code, TokenCallback callback);

    std::shared_ptr<IFirebaseAuthService> _service;
    mutable Mutex _mutex;
    bool _started QEL_GUARDED_BY(_mutex) = false;
    bool _initialized QEL_GUARDED_BY(_mutex) = false;
    DependencyStatus _initStatus QEL_GUARDED_BY(_mutex) = DependencyStatus::UnavailableOther;
    std::vector<std::function<void()>> _waiters QEL_GUARDED_BY(_mutex);
    Event<DependencyStatus> _onInit;
};

} // namespace qel
