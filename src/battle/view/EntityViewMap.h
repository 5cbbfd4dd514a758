#pragma once

#include "engine/core/Ref.h"
#include "rules/board/GameEntity.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace qel {

// The views of a battle's entities, keyed by the entity's network id: the battle layer's link
// from a board entity to what shows it (the rules keep no pointer to a view). The board view owns
// one map per attached board; the views are components owned by their objects and are held by
// handle, so a destroyed view counts as none. `View` is a component type (the entity view base).
// Main thread only.
template <class View>
class EntityViewMap {
public:
    // Binds `view` to the entity (replacing an earlier view of that id).
    void Bind(const GameEntity& entity, View& view) { _views[entity.NetworkId()] = Ref<View>(view); }
    void Bind(std::string networkId, View& view) { _views[std::move(networkId)] = Ref<View>(view); }
    // Forgets the entity's view, if any.
    void Unbind(const GameEntity& entity) { Unbind(entity.NetworkId()); }
    void Unbind(std::string_view networkId)
    {
        if (auto it = _views.find(networkId); it != _views.end())
            _views.erase(it);
    }
    // The entity's live view, or null (none bound, or destroyed since).
    View* Find(const GameEntity& entity) const { return Find(entity.NetworkId()); }
    View* Find(std::string_view networkId) const
    {
        auto it = _views.find(networkId);
        return it == _views.end() ? nullptr : it->second.Get();
    }
    // Drops the bindings of destroyed views.
    void Prune() { std::erase_if(_views, [](const auto& entry) { return !entry.second; }); }
    void Clear() { _views.clear(); }
    std::size_t Size() const { return _views.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Ref<View>, Hash, std::equal_to<>> _views;
};

} // namespace qel
