/*
 * Passes the winner and reason to the board when the queue applies it, using no selector,
 * animation or request of its own.
 */
#include "rules/actions/EndGameAction.h"

#include "rules/board/Board.h"
#include "rules/board/Hero.h"

namespace qel {

EndGameAction::EndGameAction(Board& board, Hero* winner, GameCompleteReason reason)
    : _board(&board), _winner(winner), _reason(reason)
{
    Init(board.Player1Hero(), nullptr, nullptr, nullptr);
}

std::any EndGameAction::Apply()
{
    _board->SetGameComplete(_winner, _reason);
    return {};
}

} // namespace qel
