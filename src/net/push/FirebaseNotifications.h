#pragma once

#include "foundation/core/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace qel {

class IMessagingCenter;
class IPushMessaging;
struct AuthenticationUpdateEvent;

// Registers the device for push messages and keeps the backend told where to reach it: the
// newest registration token is sent with "notification.firebase_token" when it arrives and
// again after every sign-in update, so the backend holds the token of the account signed in
// now. One instance per run: it registers itself in the registry, which keeps it for the run.
//
// Main thread only (the push service raises its token event there). The token is a credential
// of the device: lines name its length only.
class FirebaseNotifications : public std::enable_shared_from_this<FirebaseNotifications> {
public:
    // Works on `messaging`; null: the registry's IPushMessaging at Start (the desktop one, which
    // never delivers a token, when none is registered).
    explicit FirebaseNotifications(std::shared_ptr<IPushMessaging> messaging = nullptr);
    ~FirebaseNotifications();
    FirebaseNotifications(const FirebaseNotifications&) = delete;
    FirebaseNotifications& operator=(const FirebaseNotifications&) = delete;

    // The start routine. False when the registry already holds an instance: this one does
    // nothing and its owner destroys it. Otherwise registers this instance, follows
    // AuthenticationUpdateEvent on the registry's bus and asks for the permission; the token
    // subscription is made once the sign-in service's dependency check has finished.
    bool Start();

    // Subscribes to the token event and asks for the permission; `done(granted)` once.
    void RequestPermission(std::function<void(bool)> done);
    void OnTokenReceived(const std::string& token);
    void OnAuthenticationUpdate(const AuthenticationUpdateEvent& message);
    // Queues the remote call with the newest token; nothing without a token or a backend client.
    void SendToken();

    const std::string& LastToken() const { return _lastToken; }

    static void Log(std::string_view message);

private:
    IPushMessaging& Messaging();

    std::shared_ptr<IPushMessaging> _messaging;
    std::shared_ptr<IMessagingCenter> _bus; // the bus followed since Start
    std::string _lastToken;
    EventToken _tokenSubscription = 0;
    // Expires with the instance; callbacks hold it weakly.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

} // namespace qel
