#pragma once

#include "battle/flights/MoveCardsToAnimation.h"

namespace qel {

// Lines the local player's card plays waiting in the board view's pending list up beside the
// player's hero, one world unit apart along x, the first on top (sort order 1200, 1199, ...);
// the targets are computed once, at Apply. The card play stops the previous queue flight before
// it plays a new one. Main thread only.
class AddToPlayQueueAnimation final : public MoveCardsToAnimation {
public:
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;

protected:
    void GetFlyEntities(std::vector<FlyToData>& result) override;

private:
    std::vector<FlyToData> _units;
};

} // namespace qel
