/*
 * Expands each gesture into a queue of pointer states, one per frame, which Step copies into the
 * scripted input. Gestures queued while another is playing follow it in order.
 */
#include "ui/input/PointerGestures.h"

#include "ui/input/ScriptedInput.h"

namespace qel {

void PointerGestures::Tap(glm::vec2 at)
{
    _steps.push_back({at, false});
    _steps.push_back({at, true});
    _steps.push_back({at, true});
    _steps.push_back({at, false});
}

void PointerGestures::MoveTo(glm::vec2 from, glm::vec2 to, int frames, bool held)
{
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 skips `from` and ends on `to`: 5 frames give t = 0.2, 0.4, 0.6, 0.8 and
        // 1.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        _steps.push_back({from + (to - from) * t, held});
    }
}

void PointerGestures::Drag(glm::vec2 from, glm::vec2 to)
{
    // A whole drag takes 1 + 3 + 5 + 1 = 10 frames.
    _steps.push_back({from, true});
    const glm::vec2 lifted{from.x, from.y + LIFT};
    MoveTo(from, lifted, 3, true);
    MoveTo(lifted, to, 5, true);
    _steps.push_back({to, false});
}

bool PointerGestures::Step()
{
    if (_steps.empty())
        return false;
    const State next = _steps.front();
    _steps.pop_front();
    _input.position = {next.at.x, next.at.y, 0};
    _input.held = next.held;
    return true;
}

void PointerGestures::Cancel()
{
    _steps.clear();
    _input.held = false;
}

} // namespace qel
