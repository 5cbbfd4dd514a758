#pragma once

namespace qel {

// Where a board's turn and mulligan timers report. The board's host owns it and hands it to
// its boards as a weak handle (GameEnvironment::timerSink), so a firing that comes late finds
// the sink gone instead of a freed host. The clock service calls it on its own thread: an
// implementation touches no board; it posts the firing to its host's queue, whose own thread
// then applies the timer's effect.
class ITurnTimerSink {
public:
    virtual ~ITurnTimerSink() = default;
    virtual void MulliganTimeElapsed() = 0;
    // `turnNumber`: the turn the timer was armed for.
    virtual void TurnTimeElapsed(int turnNumber) = 0;
};

} // namespace qel
