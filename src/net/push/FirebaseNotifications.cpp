/*
 * Links three sources: the sign-in helper's readiness, the push service's token event and the
 * authentication event on the bus. Start puts the instance in the registry, follows the bus and
 * asks for permission; the token subscription waits for the helper's callback. A new token is
 * stored and then sent, and an authentication update sends the stored one again, so either may
 * come first. SendToken is the common end of both paths and does nothing while a token or the
 * server is lacking.
 */
#include "net/push/FirebaseNotifications.h"

#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "net/mainserver/AuthenticationEvents.h"
#include "net/holder/Player.h"
#include "net/mainserver/IMainServerInterface.h"
#include "platform/push/DesktopPushMessaging.h"
#include "platform/push/IPushMessaging.h"
#include "platform/signin/FirebaseHelper.h"

namespace qel {

FirebaseNotifications::FirebaseNotifications(std::shared_ptr<IPushMessaging> messaging)
    : _messaging(std::move(messaging))
{
}

FirebaseNotifications::~FirebaseNotifications()
{
    // The token handler captures a raw this, so it has to be removed before the instance goes
    // away. Zero means that no subscription was made.
    if (_tokenSubscription != 0 && _messaging)
        _messaging->TokenReceived().Unsubscribe(_tokenSubscription);
    if (_bus)
        _bus->Unsubscribe<AuthenticationUpdateEvent>(this, &FirebaseNotifications::OnAuthenticationUpdate);
}

void FirebaseNotifications::Log(std::string_view message)
{
    qel::Log::Info("FirebaseNotifications: " + std::string(message));
}

IPushMessaging& FirebaseNotifications::Messaging()
{
    if (_messaging)
        return *_messaging;
    GameContext& context = GameContext::Instance();
    // An entry can exist and still hold null, so both are tested before the desktop service is
    // added.
    if (!context.Has<IPushMessaging>() || !context.Get<IPushMessaging>())
        context.Add<IPushMessaging>(std::make_shared<DesktopPushMessaging>());
    _messaging = context.GetShared<IPushMessaging>();
    return *_messaging;
}

bool FirebaseNotifications::Start()
{
    GameContext& context = GameContext::Instance();
    if (context.Has<FirebaseNotifications>() && context.Get<FirebaseNotifications>())
        return false;
    // shared_from_this needs an instance already owned by a shared_ptr; otherwise it throws
    // std::bad_weak_ptr.
    context.Add<FirebaseNotifications>(shared_from_this());
    // Called for its effect: the push service is resolved now, not first inside the sign-in
    // helper's later callback.
    Messaging();
    if (context.Has<IMessagingCenter>()) {
        _bus = context.GetShared<IMessagingCenter>();
        if (_bus)
            _bus->Subscribe<AuthenticationUpdateEvent>(this, &FirebaseNotifications::OnAuthenticationUpdate);
    }
    RequestPermission([](bool granted) {
        Log(granted ? "RequestPermission: granted (now or previously)" : "RequestPermission: failed or rejected");
    });
    return true;
}

void FirebaseNotifications::RequestPermission(std::function<void(bool)> done)
{
    // The callbacks capture a raw this and may run after the instance is destroyed. The weak
    // pointer has expired by then, so they return before touching a member, and `done` is not
    // called.
    std::weak_ptr<int> alive = _lifetime;
    FirebaseHelper::Instance().WhenInitialized([this, alive, done = std::move(done)] {
        if (!alive.lock())
            return;
        // Repeated calls share one subscription, so a token is not handled twice. It is made
        // before the permission request, so a token arriving during that request is not missed.
        if (_tokenSubscription == 0)
            _tokenSubscription = Messaging().TokenReceived().Subscribe(
                [this](const std::string& token) { OnTokenReceived(token); });
        Messaging().RequestPermission([alive, done](std::string error) {
            if (!alive.lock())
                return;
            if (!error.empty())
                Log("RequestPermission failed: " + error);
            done(error.empty());
        });
    });
}

void FirebaseNotifications::OnTokenReceived(const std::string& token)
{
    // The token reaches the device's push messages: only its length is written.
    Log("OnTokenReceived (" + std::to_string(token.size()) + " characters)");
    // Stored even if it cannot be sent now: without a server SendToken returns, and the next
    // authentication update tries again with this value.
    _lastToken = token;
    SendToken();
}

void FirebaseNotifications::OnAuthenticationUpdate(const AuthenticationUpdateEvent&) { SendToken(); }

void FirebaseNotifications::SendToken()
{
    if (_lastToken.empty())
        return;
    std::shared_ptr<IMainServerInterface> server = Player::MainServer();
    if (!server)
        return;
    server->AddRequest(RequestFields{{"method", "notification.firebase_token"}, {"firebase_token", _lastToken}},
                       nullptr, nullptr);
}

} // namespace qel
