#pragma once

#include "foundation/core/IGameInput.h"

namespace qel {

// The input of a host without a screen (battle server, bot service, tests): no pointer, no
// touches, no buttons, every axis at rest. Stateless; a test input overrides what it needs.
class NullGameInput : public IGameInput {
public:
    std::string compositionString() const override { return {}; }
    IMECompositionMode imeCompositionMode() const override { return IMECompositionMode::Auto; }
    InputVector2 compositionCursorPos() const override { return {}; }
    bool mousePresent() const override { return false; }
    InputVector2 mousePosition() const override { return {}; }
    InputVector2 mouseScrollDelta() const override { return {}; }
    bool touchSupported() const override { return false; }
    std::int32_t touchCount() const override { return 0; }
    bool GetMouseButton(std::int32_t) const override { return false; }
    bool GetMouseButtonDown(std::int32_t) const override { return false; }
    bool GetMouseButtonUp(std::int32_t) const override { return false; }
    // There is no touch at any index; an empty touch is returned.
    InputTouch GetTouch(std::int32_t) const override { return {}; }
    float GetAxisRaw(std::string_view) const override { return 0; }
    bool GetButtonDown(std::string_view) const override { return false; }
};

} // namespace qel
