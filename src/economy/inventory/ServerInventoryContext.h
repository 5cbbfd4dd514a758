#pragma once

// The client's copy of the player's inventory, kept from the backend: loaded whole with
// "user.get_inventory", again after every new sign-in, and merged from the "inventory_update"
// records that any backend reply may carry.
//
// Threads: main thread only. Replies arrive through the backend client's per-frame pump, the
// sign-in event on the bus from the main thread. No locks.

#include "app/state/IPlayerDataPart.h"
#include "foundation/core/Event.h"
#include "foundation/json/JsonListener.h"
#include "net/mainserver/BaseResponse.h"
#include "rules/presentation/IInventoryContext.h"

#include <boost/describe/class.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qel {

class IMainServerInterface;
struct AuthenticationUpdateEvent;

// Registered in the service registry as IInventoryContext and as the main menu's IInventoryPart.
class ServerInventoryContext final : public IInventoryContext, public IInventoryPart {
public:
    // One item of a reply: id, count, unix seconds of first acquisition (0: not known). An entry
    // with a negative count is left out with a warning, in a whole load and in a merge.
    struct Data {
        std::string k;
        std::int32_t c = 0;
        std::int32_t acquired_timestamp = 0;
    };
    struct GetInventoryResponse : BaseResponse {
        std::vector<ServerInventoryContext::Data> items;
    };
    // What any reply may carry; absent in most.
    struct InventoryUpdates {
        std::optional<std::vector<ServerInventoryContext::Data>> inventory_update;
    };

    // Registers the raw-reply listener on `server`, subscribes to new sign-ins on the bus of the
    // service registry (when one is registered) and starts the first load. `server` must stay
    // alive as long as this object; the destructor takes both subscriptions back.
    explicit ServerInventoryContext(std::shared_ptr<IMainServerInterface> server);
    ~ServerInventoryContext() override;
    ServerInventoryContext(const ServerInventoryContext&) = delete;
    ServerInventoryContext& operator=(const ServerInventoryContext&) = delete;

    GameItemsCount HasEnough(std::span<const GameItemCount> items) const override;
    GameItemsCount HasEnough(const GameItemsCount& items) const override;
    int GetCount(const DataObject& item) const override;
    int GetCount(std::string_view itemId) const override;
    // Counts read 0 and Ready is false until the reply of this load arrives; a reply to an
    // earlier load that arrives later is dropped (it may belong to the previous identity).
    void Reload() override;
    bool Ready() const override { return _ready; }
    std::map<std::string, int> ToDictionary() const override;
    std::optional<std::chrono::sys_seconds> GetAcquiredDate(std::string_view itemUniqueKind) const override;

    // Takes the raw-reply listener off the backend client: later replies merge nothing.
    void Detach();

    // The merge step of the raw-reply listener; public for the replies a test builds.
    void Merge(const std::optional<InventoryUpdates>& updates);

private:
    void OnLoaded(std::uint64_t load, const GetInventoryResponse& reply);
    void OnAuthenticationUpdate(const AuthenticationUpdateEvent&);

    std::shared_ptr<IMainServerInterface> _server;
    JsonListener<InventoryUpdates> _serverListener;
    EventToken _responseToken = 0;
    bool _subscribed = false;
    GameItemsCount _inventory;
    std::unordered_map<std::string, std::chrono::sys_seconds> _acquiredTime;
    bool _ready = false;
    // Counts the loads; a reply answers only the load it was asked by.
    std::uint64_t _load = 0;
    // Shared with the reply callbacks, which may outlive this object; cleared when it goes.
    std::shared_ptr<ServerInventoryContext*> _self;
};

BOOST_DESCRIBE_STRUCT(ServerInventoryContext::Data, (), (k, c, acquired_timestamp))
BOOST_DESCRIBE_STRUCT(ServerInventoryContext::GetInventoryResponse, (BaseResponse), (items))
BOOST_DESCRIBE_STRUCT(ServerInventoryContext::InventoryUpdates, (), (inventory_update))

} // namespace qel
