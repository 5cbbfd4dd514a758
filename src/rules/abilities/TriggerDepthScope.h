#pragma once

namespace qel {

class Board;

// Marks, for as long as it lives, the depth of the triggered action being applied on the
// board, so that abilities it triggers are queued one level deeper.
class TriggerDepthScope {
public:
    TriggerDepthScope(Board* board, int depth);
    ~TriggerDepthScope();
    TriggerDepthScope(const TriggerDepthScope&) = delete;
    TriggerDepthScope& operator=(const TriggerDepthScope&) = delete;

private:
    Board* _board; // may be null
    int _previous = 0;
};

} // namespace qel
