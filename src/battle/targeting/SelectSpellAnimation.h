#pragma once

#include "battle/targeting/SelectCardAnimationBase.h"

namespace qel {

class PathParticleSystemAnimation;

// The spell variant of the dragged card: the card stays where it is, enlarged by half, and a
// particle path (UIGameInfo's pointerEffect) runs from it to the pointer until the selection
// finishes. Main thread only.
class SelectSpellAnimation final : public SelectCardAnimationBase {
public:
    explicit SelectSpellAnimation(Card& card) : SelectCardAnimationBase(card, true) {}

    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    PathParticleSystemAnimation* Path() const { return _psAnim.get(); }

protected:
    void OnUpdate() override {}
    void RequestFinish(bool canceled) override;

private:
    std::shared_ptr<PathParticleSystemAnimation> _psAnim;
};

} // namespace qel
