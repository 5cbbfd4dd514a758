/*
 * Defers a callback in one of two modes, chosen by the constructor. Delay mode registers it on a
 * timer queue in Apply and lets Update drive that queue; watch mode ignores Apply and polls the
 * other animation in Update.
 */
#include "battle/animation/WaitForUtilityAnimation.h"

#include "battle/animation/AnimUtils.h"
#include "battle/animation/AnimationManager.h"

namespace qel {

WaitForUtilityAnimation::WaitForUtilityAnimation(float delay, std::function<void()> action)
    : _delay(delay), _action(std::move(action))
{
}

WaitForUtilityAnimation::WaitForUtilityAnimation(std::shared_ptr<ITableAnimation> animation,
                                                 std::function<void()> action)
    : _animation(std::move(animation)), _watch(true), _action(std::move(action))
{
}

void WaitForUtilityAnimation::Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&)
{
    if (_watch)
        return;
    // Created here, not in the constructor, so the delay counts from Apply. Until then Update
    // returns false in delay mode.
    _queue.emplace([] { return static_cast<float>(AnimationManager::Now()); });
    _queue->Register(_delay, [this] {
        if (_action)
            _action();
    });
}

bool WaitForUtilityAnimation::Update()
{
    if (!_watch)
        return _queue && _queue->Update();
    // A null watched animation counts as finished, so the action runs on the first Update.
    if (_animation && AnimUtils::AttachedRunner().IsPlaying(_animation.get()))
        return true;
    if (_action)
        _action();
    return false;
}

} // namespace qel
