/*
 * Supplies a runner for boards that show nothing: requests to play or lock are dropped, IsPlaying
 * is false for any animation, and both lookups return null, so there is never an animation to wait
 * for.
 */
#include "rules/presentation/IAnimationManager.h"

namespace qel {

namespace {

class NoAnimManager final : public IAnimationManager {
public:
    void PlayAnimation(const std::shared_ptr<ITableAnimation>&, GameEntity*, const std::vector<GameEntity*>&,
                       const std::any&) override
    {
    }
    bool IsPlaying(const ITableAnimation*) const override { return false; }
    void LockCardAnimation(const Card&, IExcludeCardAnimation*) override {}
    std::shared_ptr<ITableAnimation> GetGameAnimation(GameAnimationEnum, const std::any&) override { return nullptr; }
    std::shared_ptr<ITableAnimation> GetAnimationFor(Card&, const CardAbility&, bool) override { return nullptr; }
};

}  // namespace

IAnimationManager& AnimationManager::NoAnim()
{
    // Created at the first call; callers share it by reference.
    static NoAnimManager instance;
    return instance;
}

}  // namespace qel
