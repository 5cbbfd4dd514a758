#pragma once

#include "engine/maths/Rect.h"

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

namespace qel {

// The screen the main camera draws to: its size in pixels and the safe area (the part not
// covered by notches and rounded corners), both with the origin at the bottom left. The size
// follows the renderer's output at the start of each frame when the renderer has one; the safe
// area is the whole screen until a host sets one (SDL cannot ask the device). Owned by the
// Engine; main thread only.
class Screen {
public:
    std::int32_t Width() const { return _width; }
    std::int32_t Height() const { return _height; }
    glm::vec2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    // Sizes below 1 pixel become 1.
    void SetSize(std::int32_t width, std::int32_t height);

    // The set safe area clipped to the screen, or the whole screen.
    Rect SafeArea() const;
    void SetSafeArea(Rect area) { _safeArea = area; }
    void ResetSafeArea() { _safeArea.reset(); }

private:
    std::int32_t _width = 1080;
    std::int32_t _height = 1920;
    std::optional<Rect> _safeArea;
};

} // namespace qel
