/*
 * Flies one projectile per target and replaces each with an explosion on arrival. Apply spawns the
 * copies and starts their tweens; Update then watches the clock alone, first for the fly time and
 * then for _completeAt, with _explosionLaunched telling the two waits apart. The tweens are never
 * asked whether they have finished, so both sides rely on the same _flyTime.
 */
#include "battle/effects/ProjectileAnimationImplementation.h"

#include "battle/animation/AnimUtils.h"
#include "battle/animation/AnimationManager.h"
#include "battle/effects/EffectUtils.h"
#include "battle/view/GameEntityUI.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tweens/Tweens.h"
#include "rules/cards/Card.h"

#include <stdexcept>

namespace qel {

ProjectileAnimationImplementation::~ProjectileAnimationImplementation() { EffectUtils::DestroyAll(_fireballs); }

void ProjectileAnimationImplementation::Apply(const GameEntity* source, std::span<const GameEntity* const> targets,
                                              const std::any&)
{
    _isCompleted = false;
    _explosionLaunched = false;
    _completeAt = -1;
    // Copies left from an earlier Apply go first, before the source check can throw.
    EffectUtils::DestroyAll(_fireballs);
    GameEntityUI* from = EntityAs<Card>(source) ? GameEntityUI::ViewOf(source) : nullptr;
    if (from == nullptr)
        throw std::invalid_argument("ProjectileAnimation: the source is not a card with a view");
    Engine& engine = from->GetEngine();
    const glm::vec3 start = from->GetTransform().Position();
    for (const GameEntity* target : targets) {
        const GameEntityUI* to = GameEntityUI::ViewOf(target);
        SceneObject* copy = _projectile.Empty() ? nullptr : engine.Instantiate(_projectile.path);
        // A target without a view gets no projectile, and a copy already made for it is destroyed
        // at once so that it doesn't stay in the scene. The other targets still get theirs.
        if (to == nullptr || copy == nullptr) {
            if (copy != nullptr)
                copy->Destroy();
            continue;
        }
        copy->GetTransform().SetPosition(start);
        // The move is given as an offset: from (1, 0, 0) to a target at (4, 0, 2) it is (3, 0, 2).
        // The target's position is read once, so a view that moves later is not followed.
        engine.GetTweens().Move(copy->GetTransform(), to->GetTransform().Position() - start, _flyTime).SetRelative();
        _fireballs.emplace_back(copy);
    }
    for (const Ref<SceneObject>& copy : _fireballs)
        AnimUtils::UpdatePSParameters(*copy.Get(), _scale, 1.0f, EffectUtils::LAYER_ABOVE_BOARD, true);
    _startTime = AnimationManager::Now();
}

bool ProjectileAnimationImplementation::Update()
{
    if (_isCompleted)
        return false;
    const double now = AnimationManager::Now();
    if (_explosionLaunched) {
        if (now >= _completeAt)
            _isCompleted = true;
        return true;
    }
    if (now <= _startTime + _flyTime)
        return true;
    _explosionLaunched = true;
    if (Engine* engine = EffectUtils::CurrentEngine())
        for (const Ref<SceneObject>& fireball : _fireballs) {
            SceneObject* object = fireball.Get();
            if (object == nullptr)
                continue;
            if (SceneObject* blast = _explosion.Empty() ? nullptr : engine->Instantiate(_explosion.path)) {
                // The blast takes the projectile's present position, so this has to come before
                // the projectile is destroyed.
                blast->GetTransform().SetPosition(object->GetTransform().Position());
                AnimUtils::UpdatePSParameters(*blast, _scale, 1.0f, EffectUtils::LAYER_ABOVE_BOARD, true);
            }
            object->Destroy();
        }
    _fireballs.clear();
    // Counted from the frame of the explosion, so a late frame doesn't shorten the 1 s wait.
    _completeAt = now + 1.0;
    return true;
}

} // namespace qel
