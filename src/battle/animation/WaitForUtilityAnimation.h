#pragma once

#include "foundation/time/SimpleTimerActionsQueue.h"
#include "rules/presentation/ITableAnimation.h"

#include <functional>
#include <memory>
#include <optional>

namespace qel {

// Runs an action later, as an animation of the runner: after a delay (in the first frame pass at
// or after now + delay, ending one frame later), or once a watched animation no longer plays on
// the attached board's runner (ending in that pass). Main thread only.
class WaitForUtilityAnimation final : public ITableAnimation {
public:
    WaitForUtilityAnimation(float delay, std::function<void()> action);
    WaitForUtilityAnimation(std::shared_ptr<ITableAnimation> animation, std::function<void()> action);

    void Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&) override;
    bool Update() override;

private:
    float _delay = 0.0f;
    std::shared_ptr<ITableAnimation> _animation; // null in delay mode (or a missing watched one)
    bool _watch = false;
    std::function<void()> _action;
    std::optional<SimpleTimerActionsQueue> _queue;
};

} // namespace qel
