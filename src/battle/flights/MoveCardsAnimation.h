#pragma once

#include "battle/flights/MoveCardsToAnimation.h"

namespace qel {

// Moves every table card to its quarter's grid slot (the four quarters' targets computed once,
// at Apply): player 1's left and right line, then player 2's. With refresh each flying card's
// view redraws fully; with playSound the put-card sound plays 0.1 s in. Main thread only.
class MoveCardsAnimation : public MoveCardsToAnimation {
public:
    MoveCardsAnimation(bool refresh, bool playSound) : _refresh(refresh), _playSound(playSound) {}

    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    // Appends the slot targets of the quarter view for that position and side, if there is one.
    static void FillFromPositionAndSide(CardPosition cardPosition, CardSide side, std::vector<FlyToData>& result);

protected:
    void GetFlyEntities(std::vector<FlyToData>& result) override;

private:
    std::vector<FlyToData> _units;
    bool _refresh;
    bool _playSound;
};

// The flight after a card is placed or summoned: its views redraw, the put-card sound 0.1 s in.
class PlaceCardAnimation final : public MoveCardsAnimation {
public:
    PlaceCardAnimation() : MoveCardsAnimation(true, false) {}
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
};

// The flight after two lines swapped.
class SwapLineAnimation final : public MoveCardsAnimation {
public:
    SwapLineAnimation() : MoveCardsAnimation(false, true) {}
};

} // namespace qel
