/*
 * Sets the board's trigger depth on construction and puts the earlier one back on destruction, so
 * nested scopes must end in reverse order; with a null board both steps do nothing.
 */
#include "rules/abilities/TriggerDepthScope.h"

#include "rules/board/Board.h"

namespace qel {

TriggerDepthScope::TriggerDepthScope(Board* board, int depth) : _board(board)
{
    if (_board) {
        _previous = _board->TriggerDepth();
        _board->SetTriggerDepth(depth);
    }
}

TriggerDepthScope::~TriggerDepthScope()
{
    if (_board)
        _board->SetTriggerDepth(_previous);
}

} // namespace qel
