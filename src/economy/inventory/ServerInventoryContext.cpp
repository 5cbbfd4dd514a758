/*
 * Holds the item counts and acquisition times and fills them from two kinds of reply. Reload
 * empties the counts and sends a numbered request, whose reply OnLoaded puts in place as a whole
 * and announces on the bus. Independently of that, the raw-reply listener passes the update
 * records to Merge, which changes only the ids they name. A sign-in event starts Reload again, and
 * the queries read whatever is held at that moment.
 */
#include "economy/inventory/ServerInventoryContext.h"

#include "economy/inventory/InventoryLoadedEvent.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "foundation/data/DataObject.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "foundation/time/TimestampUtils.h"
#include "net/mainserver/AuthenticationEvents.h"
#include "net/mainserver/IMainServerInterface.h"
#include "net/mainserver/ServerModule.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace qel {

namespace {

// Looked up at each use instead of being kept, so a bus that has left the registry is not called;
// on null the callers skip their step.
IMessagingCenter* Bus()
{
    auto& context = GameContext::Instance();
    return context.Has<IMessagingCenter>() ? context.Get<IMessagingCenter>() : nullptr;
}

// Nobody owns less than nothing: an entry with a negative count is a broken reply, left out
// (otherwise every price check would ask for more than the price).
bool Readable(const ServerInventoryContext::Data& item)
{
    if (item.c >= 0)
        return true;
    Log::Warning("ServerInventoryContext: negative count " + std::to_string(item.c) + " for \"" + item.k + "\" left out");
    return false;
}

} // namespace

ServerInventoryContext::ServerInventoryContext(std::shared_ptr<IMainServerInterface> server)
    : _server(std::move(server)),
      _serverListener([this](const std::optional<InventoryUpdates>& updates) { Merge(updates); }),
      _self(std::make_shared<ServerInventoryContext*>(this))
{
    // The listener is in place before the first request goes out, so updates in replies from then
    // on are not missed.
    _responseToken = _server->OnResponse.Subscribe([this](const std::string& text) { _serverListener.Handle(text); });
    Reload();
    if (IMessagingCenter* bus = Bus()) {
        bus->Subscribe<AuthenticationUpdateEvent>(this, &ServerInventoryContext::OnAuthenticationUpdate);
        _subscribed = true;
    }
}

ServerInventoryContext::~ServerInventoryContext()
{
    *_self = nullptr;
    _server->OnResponse.Unsubscribe(_responseToken);
    if (_subscribed)
        if (IMessagingCenter* bus = Bus())
            bus->Unsubscribe<AuthenticationUpdateEvent>(this, &ServerInventoryContext::OnAuthenticationUpdate);
}

// Stops merging only: the reply to a running load comes through its own callback and still fills
// the inventory.
void ServerInventoryContext::Detach()
{
    _server->OnResponse.Unsubscribe(_responseToken);
    _responseToken = 0;
}

void ServerInventoryContext::OnAuthenticationUpdate(const AuthenticationUpdateEvent&) { Reload(); }

void ServerInventoryContext::Reload()
{
    _ready = false;
    _inventory.Clear();
    const std::uint64_t load = ++_load;
    auto self = _self;
    auto result = std::make_shared<Callback<GetInventoryResponse>>(
        [self, load](std::shared_ptr<const GetInventoryResponse> reply) {
            // The callback shares the pointer cell, not the object. Once the destructor has
            // cleared the cell, a late reply does nothing; a null reply is ignored as well and
            // leaves Ready false.
            if (*self && reply)
                (*self)->OnLoaded(load, *reply);
        },
        nullptr); // a failed load leaves the inventory empty until the next one
    _server->AddRequest({{"method", "user.get_inventory"}}, result, &ResponseType::Of<GetInventoryResponse>());
}

void ServerInventoryContext::OnLoaded(std::uint64_t load, const GetInventoryResponse& reply)
{
    // After two quick reloads _load is 2: the reply to load 1 is dropped whenever it comes, and
    // only the reply to load 2 is stored.
    if (load != _load)
        return;
    _ready = true;
    GameItemsCount counts;
    std::unordered_map<std::string, std::chrono::sys_seconds> acquired;
    for (const Data& item : reply.items) {
        if (!Readable(item))
            continue;
        // An id listed twice keeps its last count, as a merge would.
        counts.SetCount(item.k, item.c);
        if (item.acquired_timestamp != 0)
            acquired.insert_or_assign(item.k, TimestampUtils::TimestampToDateTime(item.acquired_timestamp));
    }
    // The new state is built aside and moved in whole, so an item the reply does not list is gone
    // afterwards. The event goes out last, so its receivers already read the new counts with Ready
    // true.
    _inventory = std::move(counts);
    _acquiredTime = std::move(acquired);
    if (IMessagingCenter* bus = Bus())
        bus->Send(InventoryLoadedEvent{});
}

void ServerInventoryContext::Merge(const std::optional<InventoryUpdates>& updates)
{
    if (!updates || !updates->inventory_update)
        return;
    for (const Data& item : *updates->inventory_update) {
        // A record left out here keeps the count held so far.
        if (!Readable(item))
            continue;
        // A record carries the new total, not a difference: with 5 held, a record of 3 leaves 3.
        if (item.c != _inventory.GetCount(item.k))
            _inventory.SetCount(item.k, item.c);
        // A time of 0 keeps the date already known for the item.
        if (item.acquired_timestamp != 0)
            _acquiredTime.insert_or_assign(item.k, TimestampUtils::TimestampToDateTime(item.acquired_timestamp));
    }
}

GameItemsCount ServerInventoryContext::HasEnough(std::span<const GameItemCount> items) const
{
    // Each id once: amounts of the same id add up (a price may list an item twice), held to
    // the count's range (a price from a reply may be anything).
    GameItemsCount wanted;
    // A price listing 3 and then 4 of one item is checked as 7, so a holding of 5 does not pass on
    // each part alone. The sum is formed in long long because two amounts of 2,000,000,000 would
    // overflow an int; it is then held to 2,147,483,647.
    for (const GameItemCount& item : items)
        if (!item.itemId.empty())
            wanted.SetCount(item.itemId, static_cast<int>(std::clamp<long long>(
                                             static_cast<long long>(wanted.GetCount(item.itemId)) + item.count,
                                             INT32_MIN, INT32_MAX)));
    return _inventory.HasEnough(wanted);
}

GameItemsCount ServerInventoryContext::HasEnough(const GameItemsCount& items) const { return _inventory.HasEnough(items); }

// Relies on a data object's UniqueKind being the same id that the replies use as k.
int ServerInventoryContext::GetCount(const DataObject& item) const { return _inventory.GetCount(item.UniqueKind()); }

int ServerInventoryContext::GetCount(std::string_view itemId) const { return _inventory.GetCount(itemId); }

std::map<std::string, int> ServerInventoryContext::ToDictionary() const { return _inventory.ToDictionary(); }

std::optional<std::chrono::sys_seconds> ServerInventoryContext::GetAcquiredDate(std::string_view itemUniqueKind) const
{
    // The map's default hash takes only std::string, so the view has to be copied for the lookup.
    auto found = _acquiredTime.find(std::string(itemUniqueKind));
    if (found == _acquiredTime.end())
        return std::nullopt;
    return found->second;
}

} // namespace qel
