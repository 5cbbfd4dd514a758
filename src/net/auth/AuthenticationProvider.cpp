/*
 * Obtains an identity from the saved record, a stored local id or the platform's sign-in
 * callbacks, and passes it through SetAuth, where these paths meet. SetAuth makes it current,
 * calls the binder and then completes the pending request. That request, _currentRequest, is the
 * shared state: it is set when a sign-in starts, keeps a second one from starting, and is cleared
 * by SetAuth on success or FailRequest on failure. The route is chosen once, in the constructor.
 */
#include "net/auth/AuthenticationProvider.h"

#include "foundation/core/RandomGuid.h"

#include "foundation/async/AsyncOpResult.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "foundation/storage/LocalStorage.h"
#include "net/mainserver/MainServerController.h"
#include "platform/records/ProtectedStorage.h"
#include "platform/signin/FirebaseHelper.h"
#include "platform/signin/GooglePlayPlatform.h"


#include <array>
#include <random>

namespace qel {

namespace {

std::string ClassNameOf(const Authentication& auth)
{
    switch (auth.Type) {
    case Authentication::AuthType::Local:
        return "LocalAuthentication";
    case Authentication::AuthType::Firebase:
        return "FirebaseAuthentication";
    case Authentication::AuthType::None:
        break;
    }
    return "Authentication";
}

} // namespace

// Holds only a weak reference to _lifetime, so a late callback neither keeps the provider alive
// nor touches it once destroyed. The return type is deduced, so this definition must stay above
// its first use.
template <class F>
auto AuthenticationProvider::Guarded(F f)
{
    return [alive = std::weak_ptr<int>(_lifetime), f = std::move(f)](auto&&... args) {
        if (alive.lock())
            f(std::forward<decltype(args)>(args)...);
    };
}

// _settings is declared before _bind and so is initialized first; the _bind initializer relies on
// that order, because the parameter has already been moved from.
AuthenticationProvider::AuthenticationProvider(Settings settings)
    : _settings(std::move(settings)), _bind(_settings.bind)
{
    if (!_bind) {
        // The registry's main-server controller at each call (it may be made after the provider).
        _bind = [](const std::shared_ptr<Authentication>& a) {
            GameContext& context = GameContext::Instance();
            if (context.Has<MainServerController>()) {
                if (MainServerController* controller = context.Get<MainServerController>())
                    controller->SetAuth(a);
            }
        };
    }
    // A route given in the settings wins without asking the platform what it supports.
    if (_settings.route) {
        _route = *_settings.route;
    } else if (GooglePlayPlatform::IsSupported()) {
        _route = SignInRoute::PlayGames;
    } else if (Firebase().IsSupported()) {
        _route = SignInRoute::FirebaseAnonymous;
    } else {
        _route = SignInRoute::LocalId;
    }
}

AuthenticationProvider::~AuthenticationProvider() = default;

AuthenticationProvider& AuthenticationProvider::Instance()
{
    GameContext& context = GameContext::Instance();
    // A registry entry that holds null counts as missing and is replaced, so the dereference below
    // has an object.
    if (!context.Has<AuthenticationProvider>() || !context.Get<AuthenticationProvider>())
        context.Add<AuthenticationProvider>(std::make_shared<AuthenticationProvider>(Settings{}));
    return *context.Get<AuthenticationProvider>();
}

FirebaseHelper& AuthenticationProvider::Firebase() const
{
    return _settings.firebase ? *_settings.firebase : FirebaseHelper::Instance();
}

std::string AuthenticationProvider::NewLocalId()
{
    return RandomGuid(GuidForm::Hyphenated);
}

// Goes through SetAuth, so a restored identity is bound like a new one and also completes a
// pending sign-in.
bool AuthenticationProvider::UseSavedAuthentication()
{
    std::shared_ptr<Authentication> saved = Authentication::Load();
    if (!saved)
        return false;
    Log::Info("Using saved auth " + ClassNameOf(*saved));
    SetAuth(std::move(saved));
    return true;
}

void AuthenticationProvider::SetAuth(std::shared_ptr<Authentication> a)
{
    if (a)
        EngineLog::Log("SetAuth " + ClassNameOf(*a));
    else
        EngineLog::Log("SetAuth ");
    // Set before the binder runs, so a binder that reads Current() sees the new identity.
    _current = a;
    if (_bind)
        _bind(_current);
    // Only a new identity ends a pending sign-in: without one, the sign-in has not succeeded.
    if (_current && _currentRequest) {
        // The request is moved out and the member cleared before completion, so code that reacts
        // to the completion finds no sign-in pending and can start another.
        std::shared_ptr<AsyncOpResult> request = std::move(_currentRequest);
        _currentRequest = nullptr;
        request->CompleteOk();
    }
}

void AuthenticationProvider::DropAuthentication()
{
    SetAuth(nullptr);
    Authentication::DeleteSavedAuthentication();
}

// Does nothing when no sign-in is pending. Clears the member before completing, for the same
// reason as SetAuth.
void AuthenticationProvider::FailRequest(const char* code)
{
    if (!_currentRequest)
        return;
    std::shared_ptr<AsyncOpResult> request = std::move(_currentRequest);
    _currentRequest = nullptr;
    request->CompleteFail(GameError(code));
}

void AuthenticationProvider::OnFirebaseAuthComplete(const std::optional<std::string>& token)
{
    // A missing token and an empty one are the same failure; the current identity is left in
    // place.
    if (token && !token->empty()) {
        SetAuth(std::make_shared<FirebaseAuthentication>(*token));
        return;
    }
    FailRequest("FireBaseAuthFail");
}

std::shared_ptr<AsyncOpResult> AuthenticationProvider::RequestNewAuthentication(bool silent)
{
    // A second caller shares the pending request, and its own `silent` value has no effect.
    if (_currentRequest)
        return _currentRequest;
    _currentRequest = std::make_shared<AsyncOpResult>();
    // The local copy is needed because the LocalId route finishes inside this call: SetAuth clears
    // _currentRequest, and returning the member would give null. The caller then receives a
    // request that is already completed.
    std::shared_ptr<AsyncOpResult> request = _currentRequest;
    const auto onToken = Guarded([this](std::optional<std::string> token) { OnFirebaseAuthComplete(token); });
    switch (_route) {
    case SignInRoute::LocalId:
        HandleLocalIdAuth();
        break;
    case SignInRoute::PlayGames:
        // A refusal by the games service does not fail the request; it goes on with the anonymous
        // account, and only a missing token there ends it as failed.
        GooglePlayPlatform::Authenticate(Guarded([this, onToken](bool success, std::string authCode) {
                                             if (success)
                                                 Firebase().GooglePlayAuth(std::move(authCode), onToken);
                                             else
                                                 Firebase().AnonymousAuth(onToken);
                                         }),
                                         silent);
        break;
    case SignInRoute::FirebaseAnonymous:
        Firebase().AnonymousAuth(onToken);
        break;
    }
    return request;
}

// Runs whatever the chosen route is. Unlike RequestNewAuthentication, a refusal fails the request
// instead of falling back, so the current identity is not replaced by an anonymous one.
void AuthenticationProvider::RequestGooglePlayAuth()
{
    if (_currentRequest)
        return;
    _currentRequest = std::make_shared<AsyncOpResult>();
    const auto onToken = Guarded([this](std::optional<std::string> token) { OnFirebaseAuthComplete(token); });
    GooglePlayPlatform::Authenticate(Guarded([this, onToken](bool success, std::string authCode) {
                                         if (success)
                                             Firebase().GooglePlayAuth(std::move(authCode), onToken);
                                         else
                                             FailRequest("GPG Auth Failed");
                                     }),
                                     false);
}

void AuthenticationProvider::HandleLocalIdAuth()
{
    ProtectedStorage storage = ProtectedStorage::FromRegistry();
    std::optional<LocalIdData> saved = LocalStorage::Load<LocalIdData>(storage, LOCAL_ID_KEY);
    // An empty stored id counts as none. A new id is saved before it is used, so later sign-ins on
    // this route load the same one instead of generating another.
    if (!saved || saved->localId.empty()) {
        saved = LocalIdData{NewLocalId()};
        LocalStorage::Save(storage, LOCAL_ID_KEY, *saved);
    }
    SetAuth(std::make_shared<LocalAuthentication>(saved->localId));
}

} // namespace qel
