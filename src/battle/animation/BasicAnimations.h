#pragma once

#include "engine/prefabs/AssetPath.h"
#include "rules/presentation/ITableAnimation.h"

#include <memory>
#include <vector>

namespace qel {

// The animation that ends at once (the main animation of an ability nothing shows).
class NoAnimation final : public ITableAnimation {
public:
    static const std::shared_ptr<NoAnimation> instance;
    void Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&) override {}
    bool Update() override { return false; }
    void Cancel() {}
};

// Ends at once too; the default of hosts that need an animation object.
class DefaultUpdateAnim final : public ITableAnimation {
public:
    static const std::shared_ptr<DefaultUpdateAnim> instance;
    void Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&) override {}
    bool Update() override { return false; }
};

// Plays one clip as a battle sound and ends.
class PlaySoundAnimation final : public ITableAnimation {
public:
    explicit PlaySoundAnimation(AssetPath clip) : _clip(std::move(clip)) {}
    void Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&) override;
    bool Update() override { return false; }

private:
    AssetPath _clip;
};

// Marks the views of its source and/or targets for a full redraw and ends.
class RefreshEntityAnimation final : public ITableAnimation {
public:
    RefreshEntityAnimation(bool refreshSource, bool refreshTargets)
        : _refreshSource(refreshSource), _refreshTargets(refreshTargets)
    {
    }
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any&) override;
    bool Update() override { return false; }

    // A full redraw of each existing entity's view (source first).
    static void SafeRefresh(const GameEntity* source, std::span<const GameEntity* const> targets);
    static void SafeRefresh(std::span<const GameEntity* const> entities);
    // Each existing entity's view leaves the board (GameEntityUI::RemoveFromGame).
    static void SafeRemoveFromBoard(std::span<const GameEntity* const> entities);

private:
    bool _refreshSource;
    bool _refreshTargets;
};

} // namespace qel
