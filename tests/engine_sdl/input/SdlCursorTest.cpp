#include "engine/sdl/core/SdlRuntime.h"
#include "engine/sdl/input/SdlCursor.h"
#include "engine_sdl/support/SdlTestScene.h"

namespace qel::test {
namespace {

// Also run on a real X server (Xvfb), where the platform shows the images; SDL's dummy driver
// has no cursors and shows its default while the image is still taken.
TEST(SdlCursorTest, CursorImagesAreTakenWithTheirHotspots)
{
    UseDummyDrivers();
    PinX11Libraries();
    SdlRuntime runtime(SdlRuntime::Audio::Off);
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow("cursor", 0, 0, 64, 64, SDL_WINDOW_HIDDEN), SDL_DestroyWindow);
    const bool platformHasCursors = std::string_view(SDL_GetCurrentVideoDriver()) != "dummy";
    SdlCursor cursor;
    EngineLogCapture warnings;
    struct Case {
        const char* path;
        glm::ivec2 hotspot;
        bool taken;
        glm::ivec2 size;
    } cases[] = {
        {"UI/cursor_default", {2, 2}, true, {48, 48}},
        {"UI/cursor_take", {100, 100}, true, {201, 201}},
        {"UI/cursor_target", {100, 100}, true, {201, 201}},
        {"UI/cursor_target_friend", {100, 100}, true, {201, 201}},
        {"UI/cursor_cant", {100, 100}, true, {201, 201}},
        {"UI/cursor_default", {100, 100}, false, {0, 0}}, // the hotspot lies outside the image
        {"UI/no_such_cursor", {0, 0}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(cursor.Set(c.path, c.hotspot), c.taken);
        EXPECT_EQ(cursor.CurrentSize(), c.size);
        EXPECT_EQ(cursor.CurrentHotspot(), c.taken ? c.hotspot : glm::ivec2(0, 0));
        EXPECT_EQ(cursor.PlatformShowsImage(), c.taken && platformHasCursors);
        EXPECT_EQ(SDL_GetCursor() != SDL_GetDefaultCursor(), c.taken && platformHasCursors);
    }
    EXPECT_FALSE(cursor.Set("UI/no_such_cursor", {0, 0}));
    EXPECT_EQ(warnings.Count("UI/no_such_cursor"), 1u);
}

} // namespace
} // namespace qel::test
