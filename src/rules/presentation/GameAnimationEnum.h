#pragma once

namespace qel {

// The game animations an action asks the animation runner for.
enum class GameAnimationEnum : int {
    Death = 0,
    MoveCards = 1,
    StartTurn = 2,
    RemoveAura = 3,
    Mulligan = 4,
};

} // namespace qel
