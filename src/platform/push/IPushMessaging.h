#pragma once

#include "foundation/core/Event.h"

#include <functional>
#include <string>

namespace qel {

// The platform's push-messaging service. Its SDK lives outside this program; this is the
// part the client uses. The registration token is a credential of the device: never logged.
class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;

    // A new registration token (at start, after a reinstall, after a refresh), raised by the
    // service on the main thread at any time.
    virtual Event<const std::string&>& TokenReceived() = 0;
    // Asks for the permission to show notifications; `done` runs once on the main thread, with
    // an empty `error` when the request completed (granted now or before).
    virtual void RequestPermission(std::function<void(std::string error)> done) = 0;
};

} // namespace qel
