/*
 * Routes each message to the event held for its type. Subscribing stores the event's token beside
 * the handler's identity, and unsubscribing searches those pairs for the token to cancel, so the
 * event and the list must change together under _mutex.
 */
#include "foundation/messaging/InGameMessagingCenter.h"

namespace qel {

bool InGameMessagingCenter::HasHolder(std::type_index type) const {
    MutexLock lock(_mutex);
    return _callbacks.count(type) != 0;
}

void InGameMessagingCenter::SendErased(std::type_index type, const void* message) {
    const EventHolder* holder = nullptr;
    {
        MutexLock lock(_mutex);
        auto it = _callbacks.find(type);
        if (it == _callbacks.end())
            return;
        holder = &it->second;
    }
    // Raised after the lock is released, so handlers may use the bus themselves. The pointer stays
    // valid because std::map does not move its elements on insertion and holders are not erased.
    holder->_event.Raise(message);
}

void InGameMessagingCenter::SubscribeErased(std::type_index type, ErasedHandler handler) {
    MutexLock lock(_mutex);
    auto& holder = _callbacks[type];
    const EventToken token = holder._event.Subscribe(std::move(handler.call));
    holder._subscriptions.emplace_back(std::move(handler.identity), token);
}

void InGameMessagingCenter::UnsubscribeErased(std::type_index type, const std::string& identity) {
    MutexLock lock(_mutex);
    auto it = _callbacks.find(type);
    if (it == _callbacks.end())
        return;
    auto& subscriptions = it->second._subscriptions;
    for (std::size_t i = subscriptions.size(); i-- > 0;) {
        if (subscriptions[i].first != identity)
            continue;
        it->second._event.Unsubscribe(subscriptions[i].second);
        subscriptions.erase(subscriptions.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

} // namespace qel
