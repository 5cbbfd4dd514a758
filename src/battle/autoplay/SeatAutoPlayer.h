#pragma once

#include <memory>

namespace qel {

class AIBotRandom;
class Board;
class Engine;
class PointerGestures;

// Plays the local seat of the battle the board view shows as a person would, with the rules'
// bot (the one the bot service runs) choosing each move: a card is dragged from the hand onto
// the quarter it goes to, the mulligan's ready button and the end-turn button are tapped, all as
// pointer gestures through the scripted input; nothing is asked of the views or the battle
// connection directly, and the board changes only when the authority confirms a move.
//
// The bot decides on the shown board (the mirror's, owned by the battle) once the battle is idle;
// its requests are taken as the move to make, not sent. A card the authority refuses twice in a
// row ends the turn instead. Main thread only; `engine` and `gestures` outlive this.
class SeatAutoPlayer {
public:
    SeatAutoPlayer(Engine& engine, PointerGestures& gestures);
    ~SeatAutoPlayer();
    SeatAutoPlayer(const SeatAutoPlayer&) = delete;
    SeatAutoPlayer& operator=(const SeatAutoPlayer&) = delete;

    // Once a frame, before the frame's step, while no gesture is in progress: checks that the
    // last move landed, or starts the gesture of the bot's next move.
    void Update();

    // The gestures started so far.
    int Drags() const { return _drags; }
    int Taps() const { return _taps; }

private:
    class MoveCapture;
    enum class Pending { None, Card, EndTurn, Mulligan };

    bool BattleIdle() const;
    void Deliver(Board& board);

    Engine& _engine;
    PointerGestures& _gestures;
    std::unique_ptr<MoveCapture> _capture;
    std::unique_ptr<AIBotRandom> _bot;
    Board* _botBoard = nullptr; // the board the bot watches, owned by the battle's mirror
    Pending _pending = Pending::None;
    int _pendingFrames = 0;  // idle frames spent waiting for the pending move to land
    int _pendingTurn = 0;
    std::size_t _handBefore = 0;
    int _refusedInRow = 0;
    int _drags = 0;
    int _taps = 0;
};

} // namespace qel
