#pragma once

#include "engine/core/Ref.h"
#include "rules/presentation/ITableAnimation.h"
#include "ui/facade/FloatingText.h"

#include <memory>

namespace qel {

class Board;

// The start of a turn (source the hero whose turn starts, targets the cards drawn for it): on
// the local player's turn the "your turn" message and sound; the draw flight; when the flight
// has ended, a full redraw of the table cards and both hands and, on the local player's turns
// of rounds 9 and 10, the message of who leads on score. Ends the frame after the draw flight
// ended. Made by the runner with make_shared (its completion step holds it weakly). Main
// thread only.
//
// The "your turn" message floats above every window for its linger time; HideTurnMessage takes
// the last one down early (the battle-complete panel does, so that it never shows over the
// result).
class StartTurnAnimation final : public ITableAnimation, public std::enable_shared_from_this<StartTurnAnimation> {
public:
    static constexpr const char* YOUR_TURN_MESSAGE_ID = "BattleMessage::YourTurn";
    static constexpr const char* SCORE_GAME_WIN_MESSAGE_ID = "BattleMessage::ScoreGameWin";
    static constexpr const char* SCORE_GAME_LOOSE_MESSAGE_ID = "BattleMessage::ScoreGameLoose";
    static constexpr const char* SCORE_GAME_TIE_MESSAGE_ID = "BattleMessage::ScoreGameTie";
    static constexpr int MESSAGE_SHOW_ROUND = 9;

    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override { return !_completed; }

    void OnDrawCardComplete();
    void ShowGameEndSoonMessage();

    // Destroys the last "your turn" message if it is still up.
    static void HideTurnMessage();

private:
    bool _completed = false;
    static inline Ref<FloatingText> _turnMessage; // the scene owns it; the handle tells it is gone
};

} // namespace qel
