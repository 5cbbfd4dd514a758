#pragma once

#include <glm/vec2.hpp>

#include <deque>

namespace qel {

class ScriptedInput;

// A person's pointer gestures played into a ScriptedInput one frame at a time: taps and drags,
// positions in screen pixels (origin bottom left). The input outlives this; main thread only.
class PointerGestures {
public:
    explicit PointerGestures(ScriptedInput& input) : _input(input) {}

    // A frame over `at` (so the tap dispatcher finds what lies there), two frames pressed, then
    // let go: a click, short and unmoved.
    void Tap(glm::vec2 at);
    // Pressed on `from`, pulled `LIFT` pixels up over 3 frames (out of a fan of cards), carried
    // over `to` in 5 frames and let go there.
    void Drag(glm::vec2 from, glm::vec2 to);
    static constexpr float LIFT = 120.0f;

    bool Busy() const { return !_steps.empty(); }
    // Before a frame: the next state into the input; false when no gesture is in progress.
    bool Step();
    // Drops what is left and lets go where the pointer is.
    void Cancel();

private:
    struct State {
        glm::vec2 at;
        bool held;
    };
    void MoveTo(glm::vec2 from, glm::vec2 to, int frames, bool held);

    ScriptedInput& _input;
    std::deque<State> _steps;
};

} // namespace qel
