#pragma once

#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "rules/presentation/ITableAnimation.h"

#include <vector>

namespace qel {

class GameEntityUI;
class SceneObject;

// A projectile from the acting card's view to each target's view over the fly time (layer
// "AboveBoard"); then each explodes where it is (the explosion ends by itself) and the
// animation ends 1 s later. Without targets it still waits the fly time and 1 s. A source that
// is not a card with a view is an error (the runner ends the animation). Dropped in flight (a
// board switch) it destroys its projectiles, which loop. Main thread only.
class ProjectileAnimationImplementation final : public ITableAnimation {
public:
    ProjectileAnimationImplementation(float flyTime, AssetPath projectile, AssetPath explosion, float scale)
        : _flyTime(flyTime), _projectile(std::move(projectile)), _explosion(std::move(explosion)), _scale(scale)
    {
    }
    ~ProjectileAnimationImplementation() override;
    ProjectileAnimationImplementation(const ProjectileAnimationImplementation&) = delete;
    ProjectileAnimationImplementation& operator=(const ProjectileAnimationImplementation&) = delete;

    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override;

private:
    bool _isCompleted = false;
    double _startTime = 0;
    double _completeAt = -1; // set when the explosions are launched
    bool _explosionLaunched = false;
    std::vector<Ref<SceneObject>> _fireballs; // owned by their scene, destroyed at the explosion (or when dropped)
    float _flyTime;
    AssetPath _projectile;
    AssetPath _explosion;
    float _scale;
};

} // namespace qel
