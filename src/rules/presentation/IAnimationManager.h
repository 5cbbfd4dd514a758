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

// The runner that plays nothing: every action finishes without waiting. It serves every board
// without a view (the battle server's, check boards, snapshots, replays); the battle client's
// runner hands it out as AnimationManager::NoAnim.
class NoAnimManager final : public IAnimationManager {
public:
    // Process-wide and stateless, so any thread may use it.
    static IAnimationManager& Instance();

    void PlayAnimation(const std::shared_ptr<ITableAnimation>&, GameEntity*, const std::vector<GameEntity*>&,
                       const std::any&) override
    {
    }
    bool IsPlaying(const ITableAnimation*) const override { return false; }
    void LockCardAnimation(const Card&, IExcludeCardAnimation*) override {}
    std::shared_ptr<ITableAnimation> GetGameAnimation(GameAnimationEnum, const std::any&) override { return nullptr; }
    std::shared_ptr<ITableAnimation> GetAnimationFor(Card&, const CardAbility&, bool) override { return nullptr; }
};

}  // namespace qel
