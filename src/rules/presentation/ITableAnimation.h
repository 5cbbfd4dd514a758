#pragma once

#include <any>
#include <vector>

namespace qel {

class GameEntity;

// One battle animation (the battle view's). The rules only store and pass it; nothing an
// animation does changes the board.
class ITableAnimation {
public:
    virtual ~ITableAnimation() = default;
    // Once when it starts; `data` is the action's result (an ability result record, an aura...).
    virtual void Apply(GameEntity* source, const std::vector<GameEntity*>& targets,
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
