#pragma once

#include "foundation/core/IGameInput.h"

#include <optional>

namespace qel {

class Board;
class GameEntity;

// The battle board view of the running battle, as the rules' targeting sees it (the battle
// view implements it and installs itself while it shows a battle). Client main thread only.
class IBoardUI {
public:
    virtual ~IBoardUI() = default;

    // The client mirror board the view shows; its Player1Hero is the local player.
    virtual Board* AttachedBoard() const = 0;

    // What targeting needs of the engine through the view: the main camera's conversion of a
    // screen point to the world, the screen width in pixels, and the world position of an
    // entity's view object (none when the entity has no view).
    virtual InputVector3 ScreenToWorldPoint(const InputVector3& screenPoint) const = 0;
    virtual int ScreenWidth() const = 0;
    virtual std::optional<InputVector3> WorldPositionOf(const GameEntity& entity) const = 0;

    // The view of the running battle; null outside a battle (and on headless hosts).
    static IBoardUI* Current();
    // The view sets itself when it attaches and null when it goes; it outlives its setting.
    static void SetCurrent(IBoardUI* boardUI);
};

} // namespace qel
