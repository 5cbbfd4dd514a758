/*
 * Plays a card's attack and the swap of hexed cards. The attack is a group put together anew from
 * its targets: the lunge, a hit sound and an authored effect, each with its own delay. The lunge
 * and the hex run on the AnimationManager clock: Apply notes the time, and Update compares against
 * it until it returns false. Views are looked up from the entities when needed, and a target
 * without a view is passed over.
 */
#include "battle/effects/AttackCardAnimation.h"

#include "battle/animation/AnimUtils.h"
#include "battle/animation/AnimationManager.h"
#include "battle/effects/AbilityAnimationAsset.h"
#include "battle/effects/EffectUtils.h"
#include "battle/view/GameEntityUI.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tweens/Tweens.h"
#include "rules/abilities/kinds/Hex.h"
#include "rules/board/Hero.h"
#include "rules/board/Tower.h"
#include "rules/cards/Card.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/sound/SoundConfig.h"

#include <glm/geometric.hpp>

#include <stdexcept>

namespace qel {

void AttackCardAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const> targets,
                                const std::any& data)
{
    if (!targets.empty()) {
        // The members go in before AnimationsGroup::Apply is called at the end, which receives the
        // same source, targets and data.
        AddAnimation(std::make_shared<KickCardAnimation>(), 0.0f, nullptr);
        const GameEntity* first = targets.front();
        // A pointer to a SoundConfig field, so one lookup below serves all three kinds. It stays
        // null for another kind of target, and then no sound is added.
        std::string SoundConfig::*clip = nullptr;
        if (EntityIs<Card>(first))
            clip = &SoundConfig::cardDamage;
        else if (EntityIs<Tower>(first))
            clip = &SoundConfig::towerDamage;
        else if (EntityIs<Hero>(first))
            clip = &SoundConfig::faceDamage;
        if (clip != nullptr)
            if (const AssetPath sound = EffectUtils::ConfiguredSound(clip); !sound.Empty())
                AddSound(sound, 0.05f, nullptr);
        // The effect is optional: with no info object, an empty path or an asset that does not
        // load, the attack plays without it. Its 0.35 s delay matches the moment KickCardAnimation
        // shakes the target.
        UIGameInfo* info = UIGameInfo::current.Get();
        if (info != nullptr && !info->faceDamageEffect.Empty())
            if (auto asset = AbilityAnimationAsset::Load(info->GetEngine(), info->faceDamageEffect.path))
                if (auto effect = asset->GetAnimation())
                    AddAnimation(std::move(effect), 0.35f, nullptr);
    }
    AnimationsGroup::Apply(source, targets, data);
}

void KickCardAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any&)
{
    _isCompleted = false;
    _takeDamageLaunched = false;
    // The source is checked before the targets, so a wrong source throws even when there is
    // nothing to hit.
    GameEntityUI* attacker = EntityIs<Card>(source) ? GameEntityUI::ViewOf(source) : nullptr;
    if (attacker == nullptr)
        throw std::invalid_argument("KickCardAnimation: the source is not a card with a view");
    _source = source;
    if (targets.empty()) {
        _isCompleted = true;
        return;
    }
    _target = targets.front();
    if (const GameEntityUI* victim = GameEntityUI::ViewOf(_target)) {
        const glm::vec3 v = victim->GetTransform().Position() - attacker->GetTransform().Position();
        const float length = glm::length(v);
        // Shortens the vector by 1.5 units: for v = (3, 4, 0) the length is 5 and the lunge is
        // (2.1, 2.8, 0). The zero check avoids a division by zero when both views share a
        // position. Clearing z afterwards keeps the attacker at its own depth.
        glm::vec3 lunge = length > 0 ? v / length * (length - 1.5f) : glm::vec3(0.0f);
        lunge.z = 0;
        attacker->GetEngine().GetTweens().PunchPosition(attacker->GetTransform(), lunge, 1.0f, 3, 0.5f);
    }
    _startTime = AnimationManager::Now();
}

bool KickCardAnimation::Update()
{
    if (_isCompleted)
        return false;
    const double now = AnimationManager::Now();
    // The flag lets the shake start once, in the first frame past 0.35 s. The view is looked up
    // again here rather than kept from Apply, so a target that has no view by now is skipped.
    if (!_takeDamageLaunched && now > _startTime + 0.35) {
        _takeDamageLaunched = true;
        if (GameEntityUI* victim = GameEntityUI::ViewOf(_target))
            victim->GetEngine().GetTweens().ShakePosition(victim->GetTransform(), 0.5f, glm::vec3(1.0f), 10, 90.0f,
                                                          true);
    }
    // This frame still returns true; the check at the top ends the animation on the next call.
    if (now > _startTime + 0.75)
        _isCompleted = true;
    return true;
}

void HexCardAnimation::Apply(const GameEntity*, std::span<const GameEntity* const> targets, const std::any& data)
{
    _isCompleted = false;
    // Set before the data is examined, so data without a hex result still holds the animation for
    // its full second.
    _completeAt = AnimationManager::Now() + 1.0;
    const auto* record = std::any_cast<std::shared_ptr<Ability::Result>>(&data);
    const auto* hex = record ? dynamic_cast<const Hex::HexResult*>(record->get()) : nullptr;
    if (hex == nullptr)
        return;
    UIGameInfo* info = UIGameInfo::current.Get();
    for (const GameEntity* target : targets) {
        GameEntityUI* old = GameEntityUI::ViewOf(target);
        if (old == nullptr)
            continue;
        Transform& from = old->GetTransform();
        for (const auto& [hexed, replacement] : hex->hexedCards) {
            if (hexed != target)
                continue;
            if (GameEntityUI* next = GameEntityUI::ViewOf(replacement)) {
                Transform& to = next->GetTransform();
                // The parent comes first because the local position and scale copied next are
                // relative to it; under another parent the same numbers would give a different
                // place.
                to.SetParent(from.Parent(), true);
                to.SetLocalPosition(from.LocalPosition());
                to.SetLocalScale(from.LocalScale());
            }
        }
        Engine& engine = old->GetEngine();
        Camera* camera = engine.MainCamera();
        // The effect hangs under the main camera, or under no parent without one, and is then
        // moved to the old card's world position.
        if (info != nullptr && !info->hexEffect.Empty())
            if (SceneObject* effect =
                    engine.Instantiate(info->hexEffect.path, camera ? &camera->GetTransform() : nullptr)) {
                effect->GetTransform().SetPosition(from.Position());
                AnimUtils::UpdatePSParameters(*effect, 0.0f, 1.0f, EffectUtils::LAYER_ABOVE_BOARD, true);
            }
        // Comes last because `from` is the old view's transform and is read up to this point.
        old->RemoveFromGame();
    }
}

bool HexCardAnimation::Update()
{
    if (_isCompleted)
        return false;
    if (AnimationManager::Now() >= _completeAt)
        _isCompleted = true;
    return !_isCompleted;
}

} // namespace qel
