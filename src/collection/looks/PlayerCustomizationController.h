#pragma once

// The controllers of the player's default looks: one current instance per kind (avatar, emote,
// battleground skin), all sharing the one ServerPlayerCustomization of the run, which the first
// controller to start creates and registers in the service registry ("getPlayer" is then sent
// once per run). The lists and the fallback avatar are authored content given at construction.
//
// Each controller is also a scene component whose authored fields name its list and fallback
// avatar by unique kind: when it wakes as the first of its kind it keeps its object across
// scene loads, becomes Current() and starts on the current backend client; a later one destroys
// its own object. Code and tests may also make a controller with its items and call Init.
//
// Threads: main thread only. Lifetime: the first of a kind is Current() from Init until it is
// destroyed.

#include "collection/looks/CustomizationLists.h"
#include "collection/looks/ServerPlayerCustomization.h"
#include "engine/scene/Component.h"
#include "foundation/async/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class IMainServerInterface;
class ComponentRegistry;
class SceneObject;

namespace customization_detail {
void KeepAcrossLoads(SceneObject& object);
std::shared_ptr<IMainServerInterface> CurrentBackend();
} // namespace customization_detail
using customization_detail::CurrentBackend;
using customization_detail::KeepAcrossLoads;

class PlayerCustomizationController {
public:
    virtual ~PlayerCustomizationController() = default;

    // Takes the registered ServerPlayerCustomization, or creates one on `server` (its load runs
    // on `executor`) and registers it.
    virtual void Init(std::shared_ptr<IMainServerInterface> server, Executor executor);

    // Null before Init.
    ServerPlayerCustomization* PlayerCustomization() const { return _playerCustomization.get(); }

protected:
    std::shared_ptr<ServerPlayerCustomization> _playerCustomization;
};

// Declares the static current instance of one controller kind.
template <class T>
class PersistentCustomizationController : public Component, public PlayerCustomizationController {
public:
    ~PersistentCustomizationController() override
    {
        if (_current == this)
            _current = nullptr;
    }
    // The first instance of T that ran Init and still exists; null otherwise.
    static T* Current() { return static_cast<T*>(_current); }

    // A later instance of a kind that already has a current one stays idle.
    void Init(std::shared_ptr<IMainServerInterface> server, Executor executor) override
    {
        if (_current != nullptr)
            return;
        _current = this;
        PlayerCustomizationController::Init(std::move(server), std::move(executor));
    }

protected:
    // Resolves the authored unique kinds into catalogue objects.
    virtual void ResolveAuthored() = 0;

    void OnWake() override
    {
        if (_current != nullptr && _current != this) {
            Owner().Destroy();
            return;
        }
        KeepAcrossLoads(Owner());
        ResolveAuthored();
        Init(CurrentBackend(), MainThread());
    }

private:
    static inline PersistentCustomizationController* _current = nullptr;
};

class AvatarController final : public PersistentCustomizationController<AvatarController> {
public:
    AvatarController() = default;
    // `list` (may be null: no avatars) and `defaultAvatar` (may be null) are catalogue objects.
    AvatarController(const AvatarList* list, const AvatarItem* defaultAvatar) : _list(list), _defaultAvatar(defaultAvatar) {}
    // "list" and "defaultAvatar": unique kinds.
    void VisitFields(FieldVisitor& visitor) override;

    const AvatarList* List() const { return _list; }
    // The list's item of that id, else the fallback avatar, else the list's first item; null
    // only when there is no fallback and the list holds no item.
    const AvatarItem* FindOrDefault(std::string_view id) const;
    // The player's default avatar (FindOrDefault of the stored id).
    const AvatarItem* GetValue() const;
    Task<void> SetValue(std::optional<std::string> avatarId);

protected:
    void ResolveAuthored() override;

private:
    std::string _listId;
    std::string _defaultAvatarId;
    const AvatarList* _list = nullptr;
    const AvatarItem* _defaultAvatar = nullptr;
};

class EmoteController final : public PersistentCustomizationController<EmoteController> {
public:
    EmoteController() = default;
    explicit EmoteController(const EmoteList* list) : _list(list) {}
    // "list": a unique kind.
    void VisitFields(FieldVisitor& visitor) override;

    const EmoteList* List() const { return _list; }
    // The emote ids as last received; none before the first reply or when the backend sent none.
    std::optional<std::vector<std::string>> GetValue() const;
    Task<void> SetValue(std::optional<std::vector<std::string>> emotes);

protected:
    void ResolveAuthored() override;

private:
    std::string _listId;
    const EmoteList* _list = nullptr;
};

class BattlegroundSkinController final : public PersistentCustomizationController<BattlegroundSkinController> {
public:
    BattlegroundSkinController() = default;
    explicit BattlegroundSkinController(const BattlegroundSkinList* list) : _list(list) {}
    // "list": a unique kind.
    void VisitFields(FieldVisitor& visitor) override;

    const BattlegroundSkinList* List() const { return _list; }
    // The list's item of the stored id; null when none is known or the id is unknown (no skin).
    const BattlegroundSkinItem* GetValue() const;
    Task<void> SetValue(std::optional<std::string> skin);

protected:
    void ResolveAuthored() override;

private:
    std::string _listId;
    const BattlegroundSkinList* _list = nullptr;
};

// Registers the three controllers as component types, so scenes can name them.
void RegisterCustomizationComponents(ComponentRegistry& registry);

} // namespace qel
