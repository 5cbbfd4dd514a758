#pragma once

#include <any>
#include <span>

namespace qel {

class GameEntity;

// One battle animation (the battle view's). The rules only store and pass it; nothing an
// animation does changes the board.
class ITableAnimation {
public:
    virtual ~ITableAnimation() = default;
    // Once when it starts; `data` is the action's result (an ability result record, an aura...).
    // The entities are read only: an animation finds their views (the battle layer's view map,
    // by network id) and never changes the board. A runner's std::vector<GameEntity*> converts.
    virtual void Apply(const GameEntity* source, std::span<const GameEntity* const> targets,
                       const std::any& data) = 0;
    // Each frame while it returns true (still running).
    virtual bool Update() = 0;
};

// An animation that can be ended from outside (the target-choice animation of a selector).
class ICompletableAnimation : public ITableAnimation {
public:
    virtual void Complete(bool canceled) = 0;
};

}  // namespace qel
