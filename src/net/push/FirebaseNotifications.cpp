#include "net/push/FirebaseNotifications.h"

#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "net/auth/AuthenticationEvents.h"
#include "net/holder/Player.h"
#include "net/mainserver/IMainServerInterface.h"
#include "platform/push/DesktopPushMessaging.h"
#include "platform/push/IPushMessaging.h"
#include "platform/signin/FirebaseHelper.h"

namespace qel {

namespace {

IMessagingCenter* Bus()
{
    GameContext& context = GameContext::Instance();
    return context.Has<IMessagingCenter>() ? context.Get<IMessagingCenter>() : nullptr;
}

} // namespace

FirebaseNotifications::FirebaseNotifications(IPushMessaging* messaging) : _messaging(messaging) {}

FirebaseNotifications::~FirebaseNotifications()
{
    if (_tokenSubscription != 0)
        Messaging().TokenReceived().Unsubscribe(_tokenSubscription);
    if (_subscribedToBus) {
        if (IMessagingCenter* bus = Bus())
            bus->Unsubscribe<AuthenticationUpdateEvent>(this, &FirebaseNotifications::OnAuthenticationUpdate);
    }
}

void FirebaseNotifications::Log(std::string_view message)
{
    qel::Log::Info("FirebaseNotifications: " + std::string(message));
}

IPushMessaging& FirebaseNotifications::Messaging() const
{
    if (_messaging)
        return *_messaging;
    GameContext& context = GameContext::Instance();
    if (!context.Has<IPushMessaging>() || !context.Get<IPushMessaging>())
        context.Add<IPushMessaging>(std::make_shared<DesktopPushMessaging>());
    return *context.Get<IPushMessaging>();
}

bool FirebaseNotifications::Start()
{
    GameContext& context = GameContext::Instance();
    if (context.Has<FirebaseNotifications>() && context.Get<FirebaseNotifications>())
        return false;
    context.Add<FirebaseNotifications>(shared_from_this());
    if (IMessagingCenter* bus = Bus()) {
        bus->Subscribe<AuthenticationUpdateEvent>(this, &FirebaseNotifications::OnAuthenticationUpdate);
        _subscribedToBus = true;
    }
    RequestPermission([](bool granted) {
        Log(granted ? "RequestPermission: granted (now or previously)" : "RequestPermission: failed or rejected");
    });
    return true;
}

void FirebaseNotifications::RequestPermission(std::function<void(bool)> done)
{
    std::weak_ptr<int> alive = _lifetime;
    FirebaseHelper::Instance().WhenInitialized([this, alive, done = std::move(done)] {
        if (!alive.lock())
            return;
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
