/*
 * Connects the look controllers to the shared ServerPlayerCustomization and to the authored
 * catalogue lists. On waking, a controller first resolves its authored ids into catalogue objects,
 * then Init attaches it to the shared object. Reads combine the stored ids with the authored list,
 * while changes are passed to the shared object, so a new value shows only after its reply has
 * been applied.
 */
#include "collection/looks/PlayerCustomizationController.h"

#include "collection/looks/DefaultLooks.h"

#include "battle/emotes/EmoteCatalogue.h"
#include "engine/prefabs/ComponentRegistry.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/session/GameSession.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/DataObjectDatabase.h"
#include "net/holder/Player.h"
#include "net/mainserver/IMainServerInterface.h"

namespace qel {

void customization_detail::KeepAcrossLoads(SceneObject& object) { GameSession::PreserveOnLoad(object); }

std::shared_ptr<IMainServerInterface> customization_detail::CurrentBackend()
{
    auto server = Player::MainServer();
    if (!server)
        throw std::logic_error("the customization controllers need the backend client (Player::MainServer)");
    return server;
}

void AvatarController::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("list", _listId);
    visitor.Field("defaultAvatar", _defaultAvatarId);
}

// An empty id leaves the pointer as it is, so items given to the constructor survive.
void AvatarController::ResolveAuthored()
{
    if (!_listId.empty())
        _list = DataObjectDatabase::GetItem<AvatarList>(_listId);
    if (!_defaultAvatarId.empty())
        _defaultAvatar = DataObjectDatabase::GetItem<AvatarItem>(_defaultAvatarId);
}

void EmoteController::VisitFields(FieldVisitor& visitor) { visitor.Field("list", _listId); }

void EmoteController::ResolveAuthored()
{
    if (!_listId.empty())
        _list = DataObjectDatabase::GetItem<EmoteList>(_listId);
}

void BattlegroundSkinController::VisitFields(FieldVisitor& visitor) { visitor.Field("list", _listId); }

void BattlegroundSkinController::ResolveAuthored()
{
    if (!_listId.empty())
        _list = DataObjectDatabase::GetItem<BattlegroundSkinList>(_listId);
}

void RegisterCustomizationComponents(ComponentRegistry& registry)
{
    registry.Register<AvatarController>();
    registry.Register<EmoteController>();
    registry.Register<BattlegroundSkinController>();
}

void PlayerCustomizationController::Init(std::shared_ptr<IMainServerInterface> server, Executor executor)
{
    GameContext& context = GameContext::Instance();
    if (context.Has<ServerPlayerCustomization>()) {
        _playerCustomization = context.GetShared<ServerPlayerCustomization>();
        // A controller that finds the shared object stops here, leaving the default looks and the
        // emote finder as they are. A registered null falls through and a new object is made.
        if (_playerCustomization)
            return;
    }
    _playerCustomization = ServerPlayerCustomization::Create(std::move(server), std::move(executor));
    context.Add<ServerPlayerCustomization>(_playerCustomization);
    // A battle start reads the defaults through the app's interface.
    if (!context.Has<IDefaultLooks>())
        context.Add<IDefaultLooks>(std::make_shared<DefaultLooks>());
    // The battle's emote panel and bubbles know the emotes of the current controller's list.
    EmoteCatalogue::SetFinder([](std::string_view id) -> const EmoteItem* {
        // The controller is looked up on each call rather than captured, so once it is destroyed
        // the finder answers null instead of using a dangling pointer.
        const EmoteController* emotes = EmoteController::Current();
        return emotes && emotes->List() ? emotes->List()->Find(id) : nullptr;
    });
}

namespace {

// A controller used before Init answers its defaults and refuses changes.
Task<void> NotStarted()
{
    // The co_return below makes this a coroutine, so the exception reaches whoever awaits the task
    // and is not thrown out of SetValue itself.
    throw GameException(GameError("CustomizationNotStarted"));
    co_return;
}

} // namespace

const AvatarItem* AvatarController::FindOrDefault(std::string_view id) const
{
    // An id must be in the authored list to match; a catalogue item outside it is passed over.
    if (_list)
        if (const AvatarItem* found = _list->Find(id))
            return found;
    // The fallback is returned without checking that the list contains it.
    if (_defaultAvatar)
        return _defaultAvatar;
    if (_list) {
        // List() drops ids the catalogue lacks, so if the first of two authored ids is missing
        // there, the second one's item is returned.
        const auto items = _list->List();
        if (!items.empty())
            return items.front();
    }
    return nullptr;
}

const AvatarItem* AvatarController::GetValue() const
{
    const auto* customization = PlayerCustomization();
    // With nothing stored the view is empty, which Find answers with null, so the fallback steps
    // apply.
    return FindOrDefault(customization && customization->Avatar() ? *customization->Avatar() : std::string_view());
}

Task<void> AvatarController::SetValue(std::optional<std::string> avatarId)
{
    // Also true for a later instance of the kind, whose Init returned without attaching the shared
    // object.
    if (!_playerCustomization)
        return NotStarted();
    return _playerCustomization->SetAvatar(std::move(avatarId));
}

// Returns a copy of the stored ids without checking them against the list, so they may include ids
// that List()->Find does not know.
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
    // Unlike the avatar there is no fallback: a missing list, an unattached controller or no
    // stored skin all mean no skin.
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
