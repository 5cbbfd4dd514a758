/*
 * Checks which texture and hotspot the CursorManager hands to the platform, using a platform that
 * records the last call. The first cursor is set by the first frame, while later mode changes
 * arrive at once. A style outside the known five falls back to the idle style.
 */
#include "ui/support/UiTestSupport.h"

#include "ui/input/CursorManager.h"
#include "ui/input/ICursorPlatform.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class RecordingCursor final : public ICursorPlatform {
public:
    void SetCursor(const AssetPath& texture, glm::vec2 hotspot) override
    {
        shown = texture.path;
        shownHotspot = hotspot;
        ++calls;
    }
    std::string shown;
    // The negative start value matches no hotspot expected below, so a cursor that was never set
    // cannot pass for one that was.
    glm::vec2 shownHotspot{-1, -1};
    int calls = 0;
};

class CursorManagerTest : public ::testing::Test, protected UiFixture {
protected:
    CursorManagerTest()
    {
        // The platform is registered before the manager is created, so it is there when the
        // manager first needs it.
        GameContext::Instance().Add<ICursorPlatform>(platform);
        cursor = &engine->CreateObject("Cursor").Add<CursorManager>();
    }
    std::shared_ptr<RecordingCursor> platform = std::make_shared<RecordingCursor>();
    CursorManager* cursor = nullptr;
};

TEST_F(CursorManagerTest, StartsWithTheDefaultCursorAndShowsEachStyle)
{
    EXPECT_EQ(CursorManager::current.Get(), cursor);
    // Creating the manager sets no cursor yet; that waits for the frame below.
    EXPECT_EQ(platform->calls, 0);
    Frame();
    EXPECT_EQ(platform->shown, "UI/cursor_default");
    EXPECT_EQ(platform->shownHotspot, glm::vec2(2, 2));

    const struct {
        CursorStyle style;
        const char* texture;
    } styles[] = {
        {CursorStyle::Pickup, "UI/cursor_take"},
        {CursorStyle::TargetPositive, "UI/cursor_target_friend"},
        {CursorStyle::TargetNegative, "UI/cursor_target"},
        {CursorStyle::Cant, "UI/cursor_cant"},
    };
    for (const auto& s : styles) {
        cursor->SetMode(s.style);
        EXPECT_EQ(platform->shown, s.texture);
        EXPECT_EQ(platform->shownHotspot, glm::vec2(100, 100));
    }
}

TEST_F(CursorManagerTest, StyleOutOfRangeShowsTheIdleStyle)
{
    cursor->SetCurrentIdleStyle(CursorStyle::Cant);
    cursor->SetMode(static_cast<CursorStyle>(7));
    EXPECT_EQ(platform->shown, "UI/cursor_cant");

    cursor->SetCurrentIdleStyle(static_cast<CursorStyle>(-1));
    EXPECT_EQ(cursor->CurrentIdleStyle(), CursorStyle::Cant) << "the idle style stays one of the five";
    // Moves away from the "cant" texture first, so that the last check cannot pass on a leftover
    // from above.
    cursor->SetMode(CursorStyle::Default);
    cursor->SetIdleCursor();
    EXPECT_EQ(platform->shown, "UI/cursor_cant");
}

} // namespace
} // namespace qel::test
