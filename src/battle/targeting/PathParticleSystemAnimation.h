#pragma once

#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "rules/presentation/ITableAnimation.h"

namespace qel {

class Camera;
class GameEntityUI;
class IGameInput;
class SceneObject;
namespace Particles {
class ParticlesPathData;
}

// A particle path from an entity's view to the pointer, redrawn every frame; it never ends by
// itself: Complete destroys the effect. The effect (an instance of the template, under the main
// camera) is owned by the scene; the source view is held weakly. Main thread only.
class PathParticleSystemAnimation final : public ICompletableAnimation {
public:
    explicit PathParticleSystemAnimation(const AssetPath& particleSystem);
    ~PathParticleSystemAnimation() override;

    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override;
    void Complete(bool canceled) override;

    SceneObject* Effect() const { return _effect.Get(); }

private:
    Ref<GameEntityUI> _source;
    bool _isCompleted = false;
    Ref<SceneObject> _effect;
    IGameInput* _input = nullptr;       // the registry's; lives for the run
    Ref<Camera> _camera;
    Ref<Particles::ParticlesPathData> _data; // a component under _effect
};

} // namespace qel
