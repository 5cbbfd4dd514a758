#pragma once

#include "app/state/PlayerDataBackend.h"
#include "app/state/PlayerProfile.h"
#include "foundation/async/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace qel {

class Authentication;
class IMessagingCenter;

// The local player's own data (`Player::MyData()`: id, name, rating, games count) reloaded
// after each sign-in and cleared when a new identity starts, and the public profiles of any
// player. Main thread only; replies arrive in the backend client's pump.
class PlayerDataController {
public:
    // The current identity; null: none. Default: the sign-in provider's.
    using CurrentAuth = std::function<const Authentication*()>;

    explicit PlayerDataController(CurrentAuth currentAuth = {});
    ~PlayerDataController();
    PlayerDataController(const PlayerDataController&) = delete;
    PlayerDataController& operator=(const PlayerDataController&) = delete;

    static PlayerDataController& Instance();

    // Reloads now and then after every AuthenticationUpdateEvent; clears the own data at every
    // NewAuthenticationEvent. `bus` null: the registry's.
    void Init(IMessagingCenter* bus = nullptr);
    // Without an identity nothing; else the own id at once, the rest from "getPlayer" (a reply
    // that arrives after the record was cleared for another identity is dropped).
    void Reload();
    // True when the deck list and the inventory registered in the service registry
    // (IDeckListPart, IInventoryPart) are both ready; false while either is missing or loading.
    static bool IsPlayerDataReady();
    // The profile of a player; faults with a GameException carrying the backend's error.
    static Task<std::shared_ptr<PlayerProfile>> GetPlayerProfile(std::string playerId);

    static void FillPlayerData(const PlayerDataBackend::Response& response, PlayerData& data);
    static void FillPlayerProfile(const PlayerDataBackend::Response& response, PlayerProfile& profile);

private:
    void Unsubscribe();

    CurrentAuth _currentAuth;
    IMessagingCenter* _bus = nullptr; // not owned
    // Set when _bus is the registry's: a registry replaced since took the bus and its
    // subscriptions with it, so there is nothing left to unsubscribe from.
    std::weak_ptr<IMessagingCenter> _registryBus;
    bool _busFromRegistry = false;
    std::shared_ptr<PlayerDataController*> _self;
};

} // namespace qel
