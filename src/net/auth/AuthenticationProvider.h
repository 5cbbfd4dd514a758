#pragma once

#include "net/auth/Authentication.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qel {

class AsyncOpResult;
class FirebaseHelper;

// The client's sign-in driver: restores the saved identity, obtains a new one through the
// platform's sign-in bridge when there is none (or the local id where the platform has no
// sign-in service), and hands every new identity to the binder (the main-server controller),
// which binds it to the backend client, saves it and announces it.
//
// At most one sign-in is pending; it completes as a success when a new identity is set, and
// fails with "FireBaseAuthFail" (the sign-in service gave no token) or "GPG Auth Failed" (an
// explicit games-service sign-in was refused). Unbinding the identity (SetAuth(null),
// DropAuthentication) leaves a pending sign-in pending: it ends when the platform answers.
//
// Main thread only; the bridge calls back on the main thread. No locks. Credentials are never
// logged: lines name the identity's class only.
class AuthenticationProvider {
public:
    // The record "localid".
    struct LocalIdData {
        std::string localId;
    };
    static constexpr const char* LOCAL_ID_KEY = "localid";

    enum class SignInRoute {
        // The local id (development runs, and desktop builds, which have no sign-in service).
        LocalId,
        // The games service, then the sign-in service with its code; anonymous after a refusal.
        PlayGames,
        // The sign-in service's anonymous account.
        FirebaseAnonymous,
    };

    using Binder = std::function<void(const std::shared_ptr<Authentication>&)>;

    struct Settings {
        // Where the platform's sign-in goes; none: PlayGames where the games service exists,
        // else FirebaseAnonymous where the sign-in service exists, else LocalId.
        std::optional<SignInRoute> route;
        // Binds an identity (null unbinds) everywhere; none: SetAuth of the registry's
        // MainServerController, when it holds one.
        Binder bind;
        // The sign-in bridge; null: FirebaseHelper::Instance(). Must outlive the provider.
        FirebaseHelper* firebase = nullptr;
    };

    explicit AuthenticationProvider(Settings settings);
    ~AuthenticationProvider();
    AuthenticationProvider(const AuthenticationProvider&) = delete;
    AuthenticationProvider& operator=(const AuthenticationProvider&) = delete;

    // The process-wide provider kept in the registry, made with default settings on first use.
    static AuthenticationProvider& Instance();

    const std::shared_ptr<Authentication>& Current() const { return _current; }
    bool IsInAuthRequest() const { return _currentRequest != nullptr; }
    SignInRoute Route() const { return _route; }
    // Installs the binder (for the main-server controller, made after the provider).
    void SetBinder(Binder bind) { _bind = std::move(bind); }

    // Whether a saved identity was restored and set.
    bool UseSavedAuthentication();
    // The pending sign-in, started now unless one is pending already.
    std::shared_ptr<AsyncOpResult> RequestNewAuthentication(bool silent);
    // An explicit games-service sign-in with its interface; nothing while a sign-in is pending.
    void RequestGooglePlayAuth();
    // Unbinds the identity everywhere and deletes its saved record.
    void DropAuthentication();
    // Makes `a` current, binds it, and completes a pending sign-in as a success when `a` is an
    // identity (a null `a` leaves the sign-in pending).
    void SetAuth(std::shared_ptr<Authentication> a);

    // A new local id: a random GUID, 36 lowercase characters with hyphens.
    static std::string NewLocalId();

private:
    void HandleLocalIdAuth();
    void OnFirebaseAuthComplete(const std::optional<std::string>& token);
    void FailRequest(const char* code);
    FirebaseHelper& Firebase() const;
    // Wraps a bridge callback so that it does nothing once the provider is gone.
    template <class F>
    auto Guarded(F f);

    Settings _settings;
    SignInRoute _route;
    Binder _bind;
    std::shared_ptr<AsyncOpResult> _currentRequest;
    std::shared_ptr<Authentication> _current;
    // Expires with the provider; bridge callbacks hold it weakly.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

BOOST_DESCRIBE_STRUCT(AuthenticationProvider::LocalIdData, (), (localId))

} // namespace qel
