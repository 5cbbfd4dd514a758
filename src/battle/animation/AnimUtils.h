#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qel {

class IAnimationManager;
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

} // namespace AnimUtils
} // namespace qel
