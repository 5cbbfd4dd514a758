#pragma once

#include "platform/push/IPushMessaging.h"

#include <string>

namespace qel {

// Push messaging for tests: DeliverToken raises the token event; the permission request
// completes at once with PermissionError (empty: granted).
class FakePushMessaging final : public IPushMessaging {
public:
    std::string PermissionError;
    int PermissionRequests = 0;

    void DeliverToken(const std::string& token) { _tokenReceived.Raise(token); }

    Event<const std::string&>& TokenReceived() override { return _tokenReceived; }
    void RequestPermission(std::function<void(std::string error)> done) override
    {
        ++PermissionRequests;
        done(PermissionError);
    }

private:
    Event<const std::string&> _tokenReceived;
};

} // namespace qel
