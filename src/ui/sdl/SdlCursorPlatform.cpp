/*
 * Passes cursor requests on to the SDL cursor, treating an empty path as a request for the
 * default.
 */
#include "ui/sdl/SdlCursorPlatform.h"

#include <cmath>

namespace qel {

void SdlCursorPlatform::SetCursor(const AssetPath& texture, glm::vec2 hotspot)
{
    if (texture.Empty()) {
        _cursor.SetDefault();
        return;
    }
    // Hotspots are rounded, not truncated: 7.6 becomes 8.
    _cursor.Set(texture.path, {static_cast<int>(std::lround(hotspot.x)), static_cast<int>(std::lround(hotspot.y))});
}

} // namespace qel
