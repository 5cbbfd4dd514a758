#pragma once

namespace qel {

class Board;
class IAction;

// What the battle board view tells the rest of the client, on the message bus, synchronously,
// on the main thread. The pointers are the attached board's and valid during the send only.

// A board has been attached to the view.
struct BattleBoardAttachedEvent {};
// The attached board's queue is about to start the action.
struct BoardBeforePerformActionEvent {
    IAction* Action = nullptr;
};
// The action left the attached board's queue (completed or canceled); never for a complete
// board.
struct BoardOnActionCompleteEvent {
    IAction* Action = nullptr;
};
// The attached board reported the end of the game.
struct BoardGameCompletedEvent {
    Board* board = nullptr;
};

} // namespace qel
