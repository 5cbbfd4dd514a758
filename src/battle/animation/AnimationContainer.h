#pragma once

#include "battle/animation/AnimationsGroup.h"

namespace qel {

// The animation of one card ability: an optional lead-in, the main animation after it, and the
// floating numbers that follow (after the main animation, or, when it implements
// IAnimationTweaks, its GetNextAnimDelay after the container's first update). While it runs the
// acting card draws above the board and no flight holds it. Main thread only.
class AnimationContainer final : public AnimationsGroup {
public:
    AnimationContainer(std::shared_ptr<ITableAnimation> animation, std::shared_ptr<ITableAnimation> playAnim,
                       std::vector<std::shared_ptr<ITableAnimation>> followUps = {});

    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;

protected:
    void OnComplete() override;
};

} // namespace qel
