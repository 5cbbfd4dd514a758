#pragma once

#include "engine/sdl/core/SdlPtr.h"
#include "engine/sdl/resources/ResourceLocator.h"

#include <map>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

namespace qel {

// The mouse cursor image: a PNG resource with its hotspot (pixels from the image's top left),
// made into an SDL colour cursor (hardware where the platform has one) and shown. Cursors are
// made once per image and hotspot and kept while this lives. A missing image, or a hotspot
// outside it, shows the platform's default cursor (the first time with an engine warning); so
// does a video driver without cursors (SDL's dummy driver), though the image is taken.
// Main thread only; needs an SdlRuntime with video.
class SdlCursor {
public:
    explicit SdlCursor(ResourceLocator locator = ResourceLocator());
    ~SdlCursor();
    SdlCursor(const SdlCursor&) = delete;
    SdlCursor& operator=(const SdlCursor&) = delete;

    // True when the image loaded with its hotspot inside it; false when the default cursor is
    // shown instead.
    bool Set(std::string_view path, glm::ivec2 hotspot);
    void SetDefault();

    // The size and hotspot of the current image; {0, 0} for the default cursor.
    glm::ivec2 CurrentSize() const { return _currentSize; }
    glm::ivec2 CurrentHotspot() const { return _currentHotspot; }
    // True when the platform shows the current image (false on drivers without cursors).
    bool PlatformShowsImage() const { return _platformShows; }

private:
    struct Made {
        bool valid = false;   // the image loaded and holds the hotspot
        CursorPtr cursor;     // null when the platform has no cursors
        glm::ivec2 size{0, 0};
    };

    ResourceLocator _locator;
    std::map<std::pair<std::string, std::pair<int, int>>, Made, std::less<>> _made;
    glm::ivec2 _currentSize{0, 0};
    glm::ivec2 _currentHotspot{0, 0};
    bool _platformShows = false;
};

} // namespace qel
