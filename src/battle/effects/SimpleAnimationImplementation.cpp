/*
 * Shows copies of an effect template over the targets for a set time, with an optional delayed
 * sound. Apply spawns the copies and notes the start time; Update compares the clock with the
 * sound delay and the duration, both counted from that start. _spawned lists the copies to remove,
 * whether the end comes by time, by a new Apply or by destruction.
 */
#include "battle/effects/SimpleAnimationImplementation.h"

#include "battle/animation/AnimUtils.h"
#include "battle/animation/AnimationManager.h"
#include "battle/effects/EffectUtils.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/sound/SoundBehaviour.h"

#include <algorithm>

namespace qel {
namespace {

SceneObject* Spawn(Engine& engine, const AssetPath& prefab, glm::vec3 position, float scale, float speed)
{
    // An empty path or a failed instantiation gives null, which callers store as an empty
    // reference; DestroyAll and SpawnedCount both skip those.
    SceneObject* copy = prefab.Empty() ? nullptr : engine.Instantiate(prefab.path);
    if (copy == nullptr)
        return nullptr;
    copy->GetTransform().SetPosition(position);
    AnimUtils::UpdatePSParameters(*copy, scale, speed, EffectUtils::LAYER_ABOVE_BOARD, true);
    return copy;
}

} // namespace

SimpleAnimationImplementation::~SimpleAnimationImplementation() { EffectUtils::DestroyAll(_spawned); }

void SimpleAnimationImplementation::Apply(const GameEntity*, std::span<const GameEntity* const> targets,
                                          const std::any&)
{
    _isCompleted = false;
    _isSoundLaunched = false;
    EffectUtils::DestroyAll(_spawned);
    if (targets.empty()) {
        _isCompleted = true;
        return;
    }
    if (Engine* engine = EffectUtils::CurrentEngine()) {
        // A fixed position wins over the targets: three targets still give one copy, and shiftPos
        // is not added.
        if (_settings.position) {
            _spawned.emplace_back(Spawn(*engine, _settings.animation, *_settings.position, _settings.scale,
                                        _settings.speed));
        } else {
            for (const GameEntity* target : targets) {
                glm::vec3 centre(0.0f);
                if (EffectUtils::ElementPosition(target, UI::Elements::center, centre))
                    _spawned.emplace_back(Spawn(*engine, _settings.animation, centre + _settings.shiftPos,
                                                _settings.scale, _settings.speed));
            }
        }
    }
    // Set even when nothing could be spawned, so the sound and the duration run as usual.
    _startTime = AnimationManager::Now();
}

bool SimpleAnimationImplementation::Update()
{
    if (_isCompleted)
        return false;
    const double now = AnimationManager::Now();
    // Tested before the end, so one long frame that passes both times still plays the sound. A
    // delay well beyond the duration normally means no sound, because the animation ends first.
    if (now > _startTime + _settings.soundDelay && !_isSoundLaunched) {
        _isSoundLaunched = true;
        if (!_settings.audioClip.Empty())
            SoundBehaviour::PlayBattleSound(_settings.audioClip);
    }
    if (now > _startTime + _settings.duration) {
        _isCompleted = true;
        EffectUtils::DestroyAll(_spawned);
    }
    return true;
}

std::size_t SimpleAnimationImplementation::SpawnedCount() const
{
    return static_cast<std::size_t>(
        std::count_if(_spawned.begin(), _spawned.end(), [](const Ref<SceneObject>& copy) { return copy.Get() != nullptr; }));
}

} // namespace qel
