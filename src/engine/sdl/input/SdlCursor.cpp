/*
 * Shows a PNG as the mouse cursor and remembers each result by path and hotspot. Set looks in the
 * map first, builds an entry on a miss, then shows the entry or falls back to SetDefault. The
 * current size, hotspot and platform flag are updated together with the cursor shown, so they
 * describe the same image.
 */
#include "engine/sdl/input/SdlCursor.h"

#include "foundation/core/EngineLog.h"

#include <SDL_image.h>

namespace qel {

SdlCursor::SdlCursor(ResourceLocator locator) : _locator(std::move(locator)) {}

SdlCursor::~SdlCursor()
{
    // Our cursors are freed with the map: show SDL's own first so none stays current.
    SDL_SetCursor(SDL_GetDefaultCursor());
}

void SdlCursor::SetDefault()
{
    SDL_SetCursor(SDL_GetDefaultCursor());
    _currentSize = {0, 0};
    _currentHotspot = {0, 0};
    _platformShows = false;
}

bool SdlCursor::Set(std::string_view path, glm::ivec2 hotspot)
{
    // The hotspot is part of the key because SDL fixes it when the cursor is created: one image
    // used with two hotspots needs two cursors.
    auto key = std::make_pair(std::string(path), std::make_pair(hotspot.x, hotspot.y));
    auto it = _made.find(key);
    if (it == _made.end()) {
        Made made;
        if (auto file = _locator.Resolve(path, {".png"})) {
            SurfacePtr image(IMG_Load(file->string().c_str()));
            if (!image) {
                _locator.WarnMissing(path, IMG_GetError());
            } else if (hotspot.x < 0 || hotspot.y < 0 || hotspot.x >= image->w || hotspot.y >= image->h) {
                // Valid positions run from 0 to size minus 1, so a 32 pixel wide image takes x
                // from 0 to 31.
                EngineLog::LogWarning("Cursor " + std::string(path) + ": hotspot outside the image");
            } else {
                // Set before the cursor is created, so a driver that can't make one still counts
                // the image as taken.
                made.valid = true;
                made.size = {image->w, image->h};
                made.cursor.reset(SDL_CreateColorCursor(image.get(), hotspot.x, hotspot.y));
                if (!made.cursor)
                    EngineLog::LogWarning("Cursor " + std::string(path) + " shown as the default: " + SDL_GetError());
            }
        }
        // Failures are stored too, so a repeated Set with a bad path neither reads the file nor
        // warns again.
        it = _made.emplace(std::move(key), std::move(made)).first;
    }
    const Made& made = it->second;
    if (!made.valid) {
        SetDefault();
        return false;
    }
    SDL_SetCursor(made.cursor ? made.cursor.get() : SDL_GetDefaultCursor());
    _currentSize = made.size;
    _currentHotspot = hotspot;
    _platformShows = made.cursor != nullptr;
    return true;
}

} // namespace qel
