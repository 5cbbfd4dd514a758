#include "engine_sdl/support/SdlTestScene.h"

#include "ui/sdl/SdlCursorPlatform.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// The cursor manager's calls land on SDL's cursors: an authored image is taken with its hotspot,
// an empty path or a missing image falls back to the platform's default cursor.
TEST(SdlCursorPlatformTest, TakesAuthoredCursorsWithTheirHotspotsAndFallsBackToTheDefault)
{
    UseDummyDrivers();
    SdlRuntime runtime(SdlRuntime::Audio::Off);
    SdlCursorPlatform cursor;
    cursor.SetCursor(AssetPath{"UI/cursor_take"}, {100, 100});
    EXPECT_EQ(cursor.Cursor().CurrentHotspot(), glm::ivec2(100, 100));
    EXPECT_EQ(cursor.Cursor().CurrentSize(), glm::ivec2(201, 201));

    cursor.SetCursor(AssetPath{}, {2, 2});
    EXPECT_EQ(cursor.Cursor().CurrentSize(), glm::ivec2(0, 0));
    cursor.SetCursor(AssetPath{"UI/no_such_cursor"}, {2, 2});
    EXPECT_EQ(cursor.Cursor().CurrentSize(), glm::ivec2(0, 0));
}

} // namespace
} // namespace qel::test
