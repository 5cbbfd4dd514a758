#pragma once

#include "engine/backends/IInputBackend.h"

#include <array>
#include <string>
#include <vector>

namespace qel {

// Input a test sets: pointer position, held mouse buttons and touches. Poll turns the held
// state into this frame's state, with Down/Up edges against the previous poll; what is set
// between two polls shows from the next frame on.
class FakeInput final : public IInputBackend {
public:
    void SetMousePosition(InputVector3 position) { _nextMouse = position; }
    void SetMouseButton(std::int32_t button, bool held);
    void SetTouches(std::vector<InputTouch> touches) { _nextTouches = std::move(touches); }

    void Poll() override;

    std::string compositionString() const override { return {}; }
    IMECompositionMode imeCompositionMode() const override { return IMECompositionMode::Auto; }
    InputVector2 compositionCursorPos() const override { return {}; }
    bool mousePresent() const override { return true; }
    InputVector2 mousePosition() const override { return {_mouse.x, _mouse.y}; }
    InputVector2 mouseScrollDelta() const override { return {}; }
    bool touchSupported() const override { return true; }
    std::int32_t touchCount() const override { return static_cast<std::int32_t>(_touches.size()); }
    bool GetMouseButton(std::int32_t button) const override;
    bool GetMouseButtonDown(std::int32_t button) const override;
    bool GetMouseButtonUp(std::int32_t button) const override;
    InputTouch GetTouch(std::int32_t index) const override;
    float GetAxisRaw(std::string_view) const override { return 0; }
    bool GetButtonDown(std::string_view) const override { return false; }

private:
    static constexpr std::size_t Buttons = 3;
    InputVector3 _nextMouse, _mouse;
    std::array<bool, Buttons> _nextHeld{}, _held{}, _wasHeld{};
    std::vector<InputTouch> _nextTouches, _touches;
};

} // namespace qel
