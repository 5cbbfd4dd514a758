#pragma once

#include "foundation/core/ThreadSafety.h"
#include "foundation/core/Event.h"
#include "foundation/messaging/IMessagingCenter.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qel {

// Locks: _mutex guards the holder table and is never held while a handler runs; each holder's
// Event has its own lock, taken under _mutex only to subscribe or unsubscribe.
// The bus of the service registry. Each message type has a holder, made by its first Subscribe
// and kept for good, whose handler list is replaced as a whole on every change:
// - Send walks the list as it was when Send began, so a handler subscribed during a delivery is
//   first called by the next Send;
// - Unsubscribe removes the last equal subscription; a subscription removed during a delivery
//   is not called again, not even later in that delivery, so its owner may be gone by then.
class InGameMessagingCenter final : public IMessagingCenter {
public:
    InGameMessagingCenter() = default;

    // Whether a holder exists for T (created by Subscribe only).
    template <class T>
    bool HasHolder() const {
        return HasHolder(std::type_index(typeid(T)));
    }
    bool HasHolder(std::type_index type) const;

protected:
    void SendErased(std::type_index type, const void* message) override;
    void SubscribeErased(std::type_index type, ErasedHandler handler) override;
    void UnsubscribeErased(std::type_index type, const std::string& identity) override;

private:
    // The handlers of one message type; the event gives the snapshot and removal rules.
    struct EventHolder {
        Event<const void*> _event;
        // Identity and token of every subscription, in subscription order.
        std::vector<std::pair<std::string, EventToken>> _subscriptions;
    };

    mutable Mutex _mutex;
    std::map<std::type_index, EventHolder> _callbacks QEL_GUARDED_BY(_mutex); // holders are never removed
};

} // namespace qel
