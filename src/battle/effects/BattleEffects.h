#pragma once

namespace qel {

class AnimationManager;

// Installs the battle's effect animations in the runner's tables: the game events (turn start,
// death, mulligan, aura removal), the ability animations (attack, hex, the auras), the spell
// lead-in, the death-rattle member, the floating numbers that follow every ability and the
// loader of authored ability-animation assets (read through the engine of the current board
// view). The battle view calls it once before it shows a battle; calling it again replaces the
// same entries. Main thread only.
void RegisterBattleEffects(AnimationManager& runner);

} // namespace qel
