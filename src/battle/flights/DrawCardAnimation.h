#pragma once

#include "battle/flights/MoveCardsToAnimation.h"

namespace qel {

// Cards drawn into a hand: each drawn card's view starts large, far behind the board at the
// deck's side, in state Draw on top of everything, and glides into the hand's fan (which follows
// hand changes while it flies); on arrival the views are in state Hand at sort order 0. The
// drawn cards are the draw result's, else the given targets. Main thread only.
class DrawCardAnimation final : public MoveCardsToAnimation {
public:
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override;

protected:
    void GetFlyEntities(std::vector<FlyToData>& result) override;

private:
    const GameEntity* _source = nullptr; // the attached board's
    std::vector<const Card*> _drawn;     // the same
};

} // namespace qel
