#pragma once

#include "rules/presentation/GameAnimationEnum.h"

#include <any>
#include <memory>
#include <vector>

namespace qel {

class Card;
struct CardAbility;
class GameEntity;
class IExcludeCardAnimation;
class ITableAnimation;

// The battle animation runner as the rules see it (Board::Animations). Animations are shared
// between the action that asked for them and the runner that plays them.
class IAnimationManager {
public:
    virtual ~IAnimationManager() = default;
    // Queues an animation; a null one is ignored.
    virtual void PlayAnimation(const std::shared_ptr<ITableAnimation>& animation, GameEntity* source,
                               const std::vector<GameEntity*>& targets, const std::any& data) = 0;
    // True while that animation is queued or running; false for null.
    virtual bool IsPlaying(const ITableAnimation* animation) const = 0;
    // Gives the card's on-screen position to `animation` (null releases it); the animation that
    // held it before is told to exclude the card.
    virtual void LockCardAnimation(const Card& card, IExcludeCardAnimation* animation) = 0;
    // A new animation of that kind, or null.
    virtual std::shared_ptr<ITableAnimation> GetGameAnimation(GameAnimationEnum animation,
                                                              const std::any& data) = 0;
    // The animation of one ability execution (isSpell: a spell's first on-cast slot), or null.
    virtual std::shared_ptr<ITableAnimation> GetAnimationFor(Card& card, const CardAbility& ability,
                                                             bool isSpell) = 0;
};

// The runner that plays nothing: every action finishes without waiting.
class AnimationManager {
public:
    // Process-wide and stateless, so any thread may use it.
    static IAnimationManager& NoAnim();
};

}  // namespace qel
