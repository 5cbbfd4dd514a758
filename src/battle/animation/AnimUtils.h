#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qel {

class IAnimationManager;
class SceneObject;
class ITableAnimation;
struct SoundConfig;

// Helpers that play on the runner of the board attached to the current board view.
namespace AnimUtils {

// That runner; the one that plays nothing without a board view or attached board.
IAnimationManager& AttachedRunner();
// `completed` runs in the first frame pass in which `animation` no longer plays.
void OnAnimationComplete(std::shared_ptr<ITableAnimation> animation, std::function<void()> completed);
// `completed` runs in the first frame pass at or after now + delay.
void OnDelayComplete(float delay, std::function<void()> completed);
// Plays the clip the sound configuration names in `clip` as a battle sound (nothing without a
// configuration or with an empty name).
void PlayConfiguredSound(std::string SoundConfig::*clip);

// Adjusts a spawned effect: every particle system under `obj` (inactive ones included) gets the
// local scale (scale, scale, 1) when scale > 0, the simulation speed `speed` and the sorting layer
// `sortLayer`; with updateSpriteRenderers every sprite renderer under it gets the same scale and
// layer.
void UpdatePSParameters(SceneObject& obj, float scale, float speed, const std::string& sortLayer,
                        bool updateSpriteRenderers);

} // namespace AnimUtils
} // namespace qel
