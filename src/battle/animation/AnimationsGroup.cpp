/*
 * Starts a set of member animations in a given order and ends when they are done. AddAnimation
 * fills the list, Apply stores what the members will be started with, and each Update moves
 * members from waiting to ready to started. Members play on the attached board's runner beside the
 * group, which asks IsPlaying to learn when they end.
 */
#include "battle/animation/AnimationsGroup.h"

#include "battle/animation/AnimUtils.h"
#include "battle/animation/AnimationManager.h"
#include "battle/animation/BasicAnimations.h"

#include <algorithm>

namespace qel {

void AnimationsGroup::AddAnimation(std::shared_ptr<ITableAnimation> animation, float delayS,
                                   std::shared_ptr<ITableAnimation> playAfter)
{
    _animations.push_back(AnimInfo{std::move(animation), delayS, std::move(playAfter), -1.0, -1.0});
}

void AnimationsGroup::AddSound(const AssetPath& clip, float delayS, std::shared_ptr<ITableAnimation> playAfter)
{
    AddAnimation(std::make_shared<PlaySoundAnimation>(clip), delayS, std::move(playAfter));
}

void AnimationsGroup::Apply(const GameEntity* source, std::span<const GameEntity* const> targets,
                            const std::any& data)
{
    _source = source;
    // Copied because the span may point at a list that lives only for this call, as the one in
    // AnimationManager::Update does.
    _targets.assign(targets.begin(), targets.end());
    _data = data;
}

bool AnimationsGroup::Update()
{
    IAnimationManager& runner = AnimUtils::AttachedRunner();
    const double now = AnimationManager::Now();
    bool done = true;
    for (std::size_t i = 0; i < _animations.size(); ++i) {
        AnimInfo& member = _animations[i];
        // Judged before the member can start below, so a member started in this pass keeps the
        // group alive until a later one. A group without members ends in its first update. Time 0
        // counts as started, which is why the unset value is negative.
        done = done && member.startTime >= 0 && !runner.IsPlaying(member.animation.get());
        if (member.startTime >= 0)
            continue;
        if (member.need2StartTime < 0) {
            bool ready = member.playAfter == nullptr;
            if (!ready && !runner.IsPlaying(member.playAfter.get())) {
                // Not playing can mean finished or not started yet, so a predecessor from this
                // group must also have a start time. One from outside the group counts as finished
                // as soon as it is not playing.
                auto other = std::find_if(_animations.begin(), _animations.end(), [&](const AnimInfo& info) {
                    return info.animation == member.playAfter;
                });
                ready = other == _animations.end() || other->startTime >= 0;
            }
            if (ready)
                member.need2StartTime = now;
        }
        // The delay counts from the moment the member became ready. Ready at 10.0 with a delay of
        // 0.5, it starts in the first pass at or after 10.5; with no delay it starts in the pass
        // in which it became ready.
        if (member.need2StartTime >= 0 && now >= member.need2StartTime + member.delayS) {
            member.startTime = now;
            std::vector<GameEntity*> targets;
            targets.reserve(_targets.size());
            // The runner hands entities on read only (ITableAnimation::Apply).
            for (const GameEntity* target : _targets)
                targets.push_back(const_cast<GameEntity*>(target));
            runner.PlayAnimation(member.animation, const_cast<GameEntity*>(_source), targets, _data);
        }
    }
    if (done) {
        OnComplete();
        return false;
    }
    return true;
}

} // namespace qel
