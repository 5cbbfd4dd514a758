/*
 * Stores a screen size of at least one pixel, which keeps Camera::Aspect from dividing by zero,
 * and clips the safe area to it.
 */
#include "engine/camera/Screen.h"

#include <algorithm>

namespace qel {

void Screen::SetSize(std::int32_t width, std::int32_t height)
{
    _width = std::max(1, width);
    _height = std::max(1, height);
}

Rect Screen::SafeArea() const
{
    const Rect full{0, 0, static_cast<float>(_width), static_cast<float>(_height)};
    if (!_safeArea)
        return full;
    const float x0 = std::clamp(_safeArea->x, 0.0f, full.width);
    const float y0 = std::clamp(_safeArea->y, 0.0f, full.height);
    // x = -20 with width 100 gives 0..80; a negative width collapses to zero.
    const float x1 = std::clamp(_safeArea->x + _safeArea->width, x0, full.width);
    const float y1 = std::clamp(_safeArea->y + _safeArea->height, y0, full.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace qel
