#pragma once

#include "battle/flights/MoveCardsToAnimation.h"

#include <optional>

namespace qel {

// Re-lays out one hand (or both, for side Any: player 1's, then player 2's) after the hand
// changed; cards not in state Hand keep their slot but are moved only by their own flight. Made
// without a side it takes the attached board's current hero's side, Any without one. The hands
// are read every update. Main thread only.
class UpdateHandCardsAnimation final : public MoveCardsToAnimation {
public:
    explicit UpdateHandCardsAnimation(std::optional<CardSide> playerSide = std::nullopt);

    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    CardSide Side() const { return _side; }

protected:
    void GetFlyEntities(std::vector<FlyToData>& result) override;

private:
    CardSide _side;
};

} // namespace qel
