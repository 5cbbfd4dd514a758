/*
 * Draws a line of particles from a source entity's view to the pointer. The constructor looks up
 * input and camera and instantiates the effect, Apply picks the source view, and Update recomputes
 * both ends of the line each frame until Complete destroys the effect. Whatever could not be found
 * stays null, and Update then idles instead of ending.
 */
#include "battle/targeting/PathParticleSystemAnimation.h"

#include "battle/animation/ParticlesPathData.h"
#include "battle/effects/EffectUtils.h"
#include "battle/view/GameEntityUI.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/IGameInput.h"

namespace qel {

PathParticleSystemAnimation::PathParticleSystemAnimation(const AssetPath& particleSystem)
{
    GameContext& context = GameContext::Instance();
    _input = context.Has<IGameInput>() ? context.Get<IGameInput>() : nullptr;
    Engine* engine = EffectUtils::CurrentEngine();
    if (engine == nullptr)
        return;
    _camera = engine->MainCamera();
    if (particleSystem.Empty())
        return;
    Camera* camera = _camera.Get();
    // The effect is parented to the main camera when there is one, otherwise it is created without
    // a parent.
    _effect = engine->Instantiate(particleSystem.path, camera ? &camera->GetTransform() : nullptr);
    if (SceneObject* effect = _effect.Get())
        _data = effect->GetInChildren<Particles::ParticlesPathData>(true);
}

PathParticleSystemAnimation::~PathParticleSystemAnimation() = default;

void PathParticleSystemAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const>, const std::any&)
{
    _isCompleted = false;
    _source = GameEntityUI::ViewOf(source);
}

bool PathParticleSystemAnimation::Update()
{
    if (_isCompleted)
        return false;
    Particles::ParticlesPathData* data = _data.Get();
    GameEntityUI* source = _source.Get();
    Camera* camera = _camera.Get();
    // Returning true keeps the animation playing without drawing, so its end still comes from
    // Complete alone.
    if (data == nullptr || source == nullptr || camera == nullptr || _input == nullptr)
        return true;
    const InputVector2 screen = _input->mousePosition();
    const glm::vec3 pointer = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    const glm::vec3 from = source->GetTransform().Position();
    // The path is drawn in the effect's own space, in the plane of the source.
    const Transform& space = data->GetTransform();
    // The pointer lends only x and y: with the source at (2, 1, 5) and the pointer over (4, 3),
    // the line ends at (4, 3, 5). Both ends are converted because SetLinePath gets them in the
    // effect's local coordinates.
    data->SetLinePath(space.InverseTransformPoint(from), space.InverseTransformPoint({pointer.x, pointer.y, from.z}));
    return true;
}

void PathParticleSystemAnimation::Complete(bool)
{
    _isCompleted = true;
    if (SceneObject* effect = _effect.Get())
        effect->Destroy();
    _effect = nullptr;
}

} // namespace qel
