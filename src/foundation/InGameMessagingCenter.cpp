/*
 * Delivers messages to handlers grouped by message type. A subscribe or unsubscribe swaps in a
 * modified copy of the type's handler list under _mutex, so a send can take the current list and
 * walk it without the lock.
 */
#include "foundation/InGameMessagingCenter.h"

namespace qel {

bool InGameMessagingCenter::HasHolder(std::type_index type) const {
    std::lock_guard lock(_mutex);
    return _callbacks.count(type) != 0;
}

void InGameMessagingCenter::SendErased(std::type_index type, const void* message) {
    std::shared_ptr<const List> handlers;
    {
        std::lock_guard lock(_mutex);
        auto it = _callbacks.find(type);
        if (it == _callbacks.end())
            return;
        handlers = it->second._event;
    }
    // Runs unlocked, so a handler may itself subscribe or unsubscribe. Entries added meanwhile
    // wait for the next send.
    for (const auto& entry : *handlers)
        if (entry->active.load(std::memory_order_acquire))
            entry->handler.call(message);
}

void InGameMessagingCenter::SubscribeErased(std::type_index type, ErasedHandler handler) {
    auto entry = std::make_shared<Entry>();
    entry->handler = std::move(handler);
    std::lock_guard lock(_mutex);
    auto& holder = _callbacks[type];
    auto next = std::make_shared<List>(*holder._event);
    next->push_back(std::move(entry));
    holder._event = std::move(next);
}

void InGameMessagingCenter::UnsubscribeErased(std::type_index type, const std::string& identity) {
    std::lock_guard lock(_mutex);
    auto it = _callbacks.find(type);
    if (it == _callbacks.end())
        return;
    const List& current = *it->second._event;
    // Searches from the back: of two entries with equal identity the later one goes, and one call
    // removes just one.
    for (std::size_t i = current.size(); i-- > 0;) {
        if (current[i]->handler.identity != identity)
            continue;
        // A send already walking the old list still holds this entry; clearing the flag keeps it
        // from being called there.
        current[i]->active.store(false, std::memory_order_release);
        auto next = std::make_shared<List>(current);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        it->second._event = std::move(next);
        return;
    }
}

} // namespace qel
