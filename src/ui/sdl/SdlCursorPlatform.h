#pragma once

#include "engine/sdl/input/SdlCursor.h"
#include "ui/input/ICursorPlatform.h"

#include <utility>

namespace qel {

// The cursor platform on SDL's cursors: the cursor manager's calls made into SdlCursor, which
// keeps every cursor it made while this lives. The client host owns one and registers it in the
// service registry for the run. Main thread only; needs an SdlRuntime with video.
class SdlCursorPlatform final : public ICursorPlatform {
public:
    explicit SdlCursorPlatform(ResourceLocator locator = ResourceLocator()) : _cursor(std::move(locator)) {}

    // An empty path, a missing image or a hotspot outside it shows the default cursor.
    void SetCursor(const AssetPath& texture, glm::vec2 hotspot) override;
    const SdlCursor& Cursor() const { return _cursor; }

private:
    SdlCursor _cursor;
};

} // namespace qel
