#pragma once

#include "platform/push/IPushMessaging.h"

namespace qel {

// Desktop builds have no push messaging: the permission request fails at once and no token
// ever arrives.
class DesktopPushMessaging final : public IPushMessaging {
public:
    static constexpr const char* Unavailable = "push messaging is not available on this platform";

    Event<const std::string&>& TokenReceived() override { return _tokenReceived; }
    void RequestPermission(std::function<void(std::string error)> done) override { done(Unavailable); }

private:
    Event<const std::string&> _tokenReceived;
};

} // namespace qel
