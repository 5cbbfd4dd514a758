/*
 * Matches the user group reported by the game-init controller against copies of the loaded
 * configurations and announces the outcome on the message bus. Init must come after the game data
 * is loaded, since later group changes search only the copies it took.
 */
#include "app/settings/ABTestManager.h"

#include "app/state/InitServerGameStateController.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/messaging/IMessagingCenter.h"

#include <stdexcept>

namespace qel {

ABTestManager::~ABTestManager()
{
    if (_gameInit)
        _gameInit->OnUserGroupUpdated.Unsubscribe(_groupUpdated);
}

ABTestManager& ABTestManager::Instance()
{
    static ABTestManager instance;
    return instance;
}

IMessagingCenter& ABTestManager::Bus() const
{
    IMessagingCenter* bus = _bus ? _bus : GameContext::Instance().Get<IMessagingCenter>();
    if (!bus)
        throw std::logic_error("ABTestManager: the registry holds no IMessagingCenter");
    return *bus;
}

void ABTestManager::Init(InitServerGameStateController& gameInit, IMessagingCenter* bus)
{
    // A repeated Init drops the old subscription first; otherwise the earlier controller would
    // keep triggering updates.
    if (_gameInit)
        _gameInit->OnUserGroupUpdated.Unsubscribe(_groupUpdated);
    _gameInit = &gameInit;
    _bus = bus;
    _availableConfigs.clear();
    for (const UserGroupConfig* config : DataObjectDatabase::GetItems<UserGroupConfig>())
        _availableConfigs.push_back(*config);
    // Covers a group that is already known, for which no further event need come.
    UpdateCurrentConfig();
    _groupUpdated = gameInit.OnUserGroupUpdated.Subscribe([this] { UpdateCurrentConfig(); });
}

void ABTestManager::Reset()
{
    if (_gameInit)
        _gameInit->OnUserGroupUpdated.Unsubscribe(_groupUpdated);
    _gameInit = nullptr;
    _bus = nullptr;
    _groupUpdated = 0;
    _current.reset();
    _availableConfigs.clear();
}

void ABTestManager::UpdateCurrentConfig()
{
    if (!_gameInit || !_gameInit->UserGroup())
        return;
    const std::string& group = *_gameInit->UserGroup();
    // Cleared before the search, so a group without a matching configuration leaves none chosen;
    // the event is sent either way.
    _current.reset();
    for (const auto& config : _availableConfigs) {
        if (config.groupName == group) {
            _current = config;
            break;
        }
    }
    Bus().Send(UserGroupConfigUpdatedEvent{});
}

bool ABTestManager::IsFlagEnabled(std::uint32_t flag) const
{
    // With groupFlags 6, flag 2 gives 6 & 2 == 2 and passes, while flag 3 gives 2 and fails.
    return _current && (_current->groupFlags & flag) == flag;
}

} // namespace qel
