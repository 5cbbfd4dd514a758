#pragma once

// Base of every developer window drawn through Dear ImGui: scaled by the screen density (scale 1
// at 100 dots per inch, and when the device reports none), inset by Padding on every side, and
// blocking the game's taps while enabled. A finger dragged over the screen scrolls the window's
// scroll view (ScrollPosition, by the touch's movement over the scale). DebugGui draws every
// enabled one above the game, each GUI pass, in the order they were enabled. Main thread only.

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace qel {

class DebugUI : public Component {
public:
    static constexpr float Dpi = 100.0f;
    static inline glm::vec2 Padding{10.0f, 10.0f};
    // The screen's density as the platform reports it (0: unknown); set by DebugGui.
    static inline float ScreenDpi = 0.0f;

    glm::vec2 ScrollPosition{0.0f, 0.0f};

    // s = density / Dpi; 1 when the density is 0 or less, not a number or infinite.
    static float Scale(float dpi);
    // The window rectangle (x, y, width, height) in scaled units for a screen of `pixels`.
    static glm::vec4 WindowRect(glm::vec2 pixels, float scale);
    // The scroll step of a moved touch: movement y × factor / s (factor 1 for a zero, NaN or
    // infinite quotient of the frame time over the touch's own time).
    static float TouchScroll(float movementY, float frameTime, float touchTime, float scale);

    // Enabled debug windows, in enabling order.
    static const std::vector<DebugUI*>& Live();

    // One GUI pass: an ImGui window over the scaled rectangle, then DrawWindow.
    void Draw(glm::vec2 screenPixels);

    // Moves the scroll view to `position` at the next pass.
    void ScrollTo(glm::vec2 position);

protected:
    // Inside the window's scroll view, right after it begins: applies a scroll that a touch or
    // ScrollTo asked for since the last pass.
    void ApplyScroll();
    // Before the scroll view ends: keeps where the view stands (unless a scroll was just asked
    // for, which the view shows from the next pass on).
    void StoreScroll();

    virtual void DrawWindow(const glm::vec4& rect) = 0;
    // The ImGui window's name; one per window type.
    virtual const char* WindowName() const = 0;

    void OnEnabled() override;
    void OnDisabled() override;
    // The touch scroll of this frame.
    void OnFrame() override;

private:
    bool _scrollRequested = false; // ScrollPosition changed since the view last applied it
    bool _scrollApplied = false;   // ApplyScroll handed a position to the view this pass
};

} // namespace qel
