#pragma once

#include "engine/prefabs/AssetPath.h"

#include <glm/vec2.hpp>

namespace qel {

// The platform's mouse cursor call, served through the service registry by hosts that show a
// cursor (none is registered on hosts without one). Main thread only.
class ICursorPlatform {
public:
    virtual ~ICursorPlatform() = default;
    // Shows the texture at a resource path with its hotspot (pixels of the texture), in the
    // platform's automatic mode (hardware when possible). An empty or missing texture shows the
    // platform's default cursor.
    virtual void SetCursor(const AssetPath& texture, glm::vec2 hotspot) = 0;
};

} // namespace qel
