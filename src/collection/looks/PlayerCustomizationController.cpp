#include "collection/looks/PlayerCustomizationController.h"

#include "foundation/core/GameContext.h"

namespace qel {

void PlayerCustomizationController::Init(std::shared_ptr<IMainServerInterface> server, Executor executor)
{
    GameContext& context = GameContext::Instance();
    if (context.Has<ServerPlayerCustomization>()) {
        _playerCustomization = context.GetShared<ServerPlayerCustomization>();
        if (_playerCustomization)
            return;
    }
    _playerCustomization = ServerPlayerCustomization::Create(std::move(server), std::move(executor));
    context.Add<ServerPlayerCustomization>(_playerCustomization);
}

namespace {

// A controller used before Init answers its defaults and refuses changes.
Task<void> NotStarted()
{
    throw GameException(GameError("CustomizationNotStarted"));
    co_return;
}

} // namespace

const AvatarItem* AvatarController::FindOrDefault(std::string_view id) const
{
    if (_list)
        if (const AvatarItem* found = _list->Find(id))
            return found;
    if (_defaultAvatar)
        return _defaultAvatar;
    if (_list) {
        const auto items = _list->List();
        if (!items.empty())
            return items.front();
    }
    return nullptr;
}

const AvatarItem* AvatarController::GetValue() const
{
    const auto* customization = PlayerCustomization();
    return FindOrDefault(customization && customization->Avatar() ? *customization->Avatar() : std::string_view());
}

Task<void> AvatarController::SetValue(std::optional<std::string> avatarId)
{
    if (!_playerCustomization)
        return NotStarted();
    return _playerCustomization->SetAvatar(std::move(avatarId));
}

std::optional<std::vector<std::string>> EmoteController::GetValue() const
{
    const auto* customization = PlayerCustomization();
    return customization ? customization->Emotes() : std::nullopt;
}

Task<void> EmoteController::SetValue(std::optional<std::vector<std::string>> emotes)
{
    if (!_playerCustomization)
        return NotStarted();
    return _playerCustomization->SetEmotes(std::move(emotes));
}

const BattlegroundSkinItem* BattlegroundSkinController::GetValue() const
{
    const auto* customization = PlayerCustomization();
    if (!_list || !customization || !customization->BattlegroundSkin())
        return nullptr;
    return _list->Find(*customization->BattlegroundSkin());
}

Task<void> BattlegroundSkinController::SetValue(std::optional<std::string> skin)
{
    if (!_playerCustomization)
        return NotStarted();
    return _playerCustomization->SetBattlegroundSkin(std::move(skin));
}

} // namespace qel
