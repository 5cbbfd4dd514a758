#pragma once

#include "app/settings/UserGroupConfig.h"
#include "foundation/core/Event.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qel {

class IMessagingCenter;
class InitServerGameStateController;

// Turns the user group the backend names into one of the game data's group configurations.
// Main thread only; the game-init controller must outlive the manager.
class ABTestManager {
public:
    ABTestManager() = default;
    ~ABTestManager();
    ABTestManager(const ABTestManager&) = delete;
    ABTestManager& operator=(const ABTestManager&) = delete;

    // The process-wide manager, made on first use.
    static ABTestManager& Instance();

    // Takes every UserGroupConfig of the loaded game data, chooses by the current group and
    // follows the group's changes. `bus` null: the registry's.
    void Init(InitServerGameStateController& gameInit, IMessagingCenter* bus = nullptr);
    // Stops following the group and forgets the choice (a game reload, tests).
    void Reset();
    // Chooses the configuration of the current group; without a group the choice stays.
    void UpdateCurrentConfig();
    // True when a configuration is chosen and every bit of `flag` is set in its flags.
    bool IsFlagEnabled(std::uint32_t flag) const;
    const std::optional<UserGroupConfig>& Current() const { return _current; }
    // The game-init controller followed since Init; null before or after Reset.
    const InitServerGameStateController* GameInit() const { return _gameInit; }

private:
    IMessagingCenter& Bus() const;

    InitServerGameStateController* _gameInit = nullptr; // not owned
    IMessagingCenter* _bus = nullptr;                    // not owned; null: the registry's
    EventToken _groupUpdated = 0;
    std::optional<UserGroupConfig> _current;
    std::vector<UserGroupConfig> _availableConfigs;
};

} // namespace qel
