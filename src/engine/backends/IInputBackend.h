#pragma once

#include "engine/maths/Rect.h"
#include "foundation/core/IGameInput.h"

#include <string_view>

namespace qel {

// The platform input behind the engine: the state IGameInput reports (pointer in screen pixels
// with the origin at the bottom left, buttons, touches, axes, IME composition), refreshed once
// per frame by Poll at the very start of Engine::Step, so every hook of a frame sees the same
// state and the Down/Up edges of that frame. SDL events in the client, a settable fake in
// tests. Main thread only.
class IInputBackend : public IGameInput {
public:
    virtual void Poll() = 0;

    // The text typed this frame while text input is on (UTF-8; '\b' for each backspace, '\n'
    // for return), for the selected text field. Empty by default.
    virtual std::string_view inputString() const { return {}; }
    // Turns text input (the on-screen keyboard and the input method) on for a field whose box
    // is `area` (screen pixels, origin bottom left; the composition window opens near it), or
    // off. Nothing by default.
    virtual void SetTextInput(bool active, Rect area)
    {
        (void)active;
        (void)area;
    }
};

} // namespace qel
