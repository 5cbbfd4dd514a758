#pragma once

#include "foundation/core/NullGameInput.h"

#include <cstdint>
#include <vector>

namespace qel {

// An input a program scripts frame by frame, in place of the platform's: a mouse (present by
// default) or touches, positions in screen pixels (origin bottom left). With a mouse, button 0 is
// the primary button; without one, a finger down is reported as button 0 too, as the platform
// input does. The scripting code owns it and sets it before each frame; main thread only.
class ScriptedInput final : public NullGameInput {
public:
    bool mouse = true;
    InputVector3 position;
    bool held = false;
    std::vector<InputTouch> touches;

    bool mousePresent() const override { return mouse; }
    InputVector2 mousePosition() const override { return {position.x, position.y}; }
    bool touchSupported() const override { return true; }
    std::int32_t touchCount() const override { return static_cast<std::int32_t>(touches.size()); }
    InputTouch GetTouch(std::int32_t index) const override
    {
        return index >= 0 && index < touchCount() ? touches[static_cast<std::size_t>(index)] : InputTouch{};
    }
    bool GetMouseButton(std::int32_t button) const override
    {
        return button == 0 && (mouse ? held : !touches.empty());
    }
};

} // namespace qel
