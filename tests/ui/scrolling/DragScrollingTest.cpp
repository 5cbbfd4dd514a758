#include "ui/layout/LayoutTestSupport.h"
#include "ui/support/UiTestSupport.h"

#include "ui/lists/IVerticalLayoutSize.h"
#include "ui/scrolling/ScrollSupport.h"
#include "ui/scrolling/VerticalScrollerBase.h"
#include "ui/scrolling/ViewportProvider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qel::test {
namespace {

constexpr float Dt = 1.0f / 60;

class FixedHeight final : public Component, public IVerticalLayoutSize {
public:
    float height = 0;
    float CalcTotalHeight() override { return height; }
};

// A scroll area 6 x 10 at the origin holding a content of `height` and a viewport of 4; a
// button-like probe sits inside the area at (0, 3).
class DragScrollingTest : public ::testing::Test, public UiFixture {
protected:
    ScrollSupport& MakeScroll(float height, float maxScrollOffset = 1)
    {
        SceneObject& area = engine->CreateObject("Scroll");
        area.SetActive(false);
        area.Add<BoxCollider2D>().SetSize({6, 10});
        auto& scroll = area.Add<ScrollSupport>();
        scroll.maxScrollOffset = maxScrollOffset;
        SceneObject& content = engine->CreateObject("Content", &area.GetTransform());
        content.Add<FixedHeight>().height = height;
        scroll.scrollObject = content;
        engine->CreateObject("Viewport", &area.GetTransform()).Add<ViewportProvider>()._yGap = 4;
        area.SetActive(true);
        return scroll;
    }
    static float ContentY(const ScrollSupport& s) { return s.scrollObject->GetTransform().LocalPosition().y; }
    // World units to screen pixels of the fixture's camera.
    void HoldAt(glm::vec2 world) { Hold(Screen(world), Dt); }
    void ReleaseAt(glm::vec2 world)
    {
        input->position = Screen(world);
        Release(Dt);
    }
};

TEST_F(DragScrollingTest, PositionsAreClampedToTheContentRange)
{
    struct Case {
        float height, request, expected;
    };
    // Content 10, viewport 4, offset 1: the range is [0, 5]; a content shorter than its
    // viewport never scrolls.
    const Case cases[] = {{10, 8, 5}, {10, -2, 0}, {10, 3, 3}, {3, 2, 0}, {3, -1, 0}};
    for (const Case& c : cases) {
        ScrollSupport& s = MakeScroll(c.height);
        s.SetScroll(c.request);
        EXPECT_FLOAT_EQ(s.ScrollPosition(), c.expected) << c.height << " " << c.request;
        EXPECT_FLOAT_EQ(ContentY(s), c.expected);
        Frame(Dt);
        EXPECT_FLOAT_EQ(ContentY(s), c.expected);
        s.Owner().Destroy();
        Frame(Dt);
    }
}

TEST_F(DragScrollingTest, ARequestThatIsNotANumberKeepsThePosition)
{
    ScrollSupport& s = MakeScroll(10, 1);
    s.SetScroll(3);
    s.SetScroll(std::nanf(""));
    s.ScrollTo(std::nanf(""), true);
    Frame(Dt);
    EXPECT_FLOAT_EQ(ContentY(s), 3);
}

TEST_F(DragScrollingTest, ContentFollowsTheFingerThenGlidesToAStop)
{
    ScrollSupport& s = MakeScroll(100, 0);
    HoldAt({0, -2});
    EXPECT_FLOAT_EQ(ContentY(s), 0);
    HoldAt({0, -1}); // one unit up in one frame
    EXPECT_NEAR(ContentY(s), 1, 1e-4f);
    HoldAt({0, -0.5f});
    EXPECT_NEAR(ContentY(s), 1.5f, 1e-4f);
    ReleaseAt({0, 0.5f}); // the release frame moves one unit more and lets go
    EXPECT_NEAR(ContentY(s), 2.5f, 1e-4f);
    // The glide: each frame adds the speed, then the speed is smooth-damped towards 0 (0.5 s)
    // with dt = 1/60 s, starting from 1 unit per frame and a zero damper velocity.
    const float speeds[] = {0.997939f, 0.991992f, 0.982668f};
    float expected = 2.5f;
    for (float speed : speeds) {
        Frame(Dt);
        expected += speed;
        EXPECT_NEAR(ContentY(s), expected, 1e-4f);
    }
    for (int i = 0; i < 600; ++i)
        Frame(Dt);
    EXPECT_NEAR(ContentY(s), 1.5f + 30.543926f, 2e-3f);
    EXPECT_NEAR(s.ScrollSpeed(), 0, 1e-6f);
}

TEST_F(DragScrollingTest, APressStartingOutsideScrollsFromTheFirstFrameOverTheList)
{
    ScrollSupport& s = MakeScroll(100, 0);
    HoldAt({0, -8}); // below the area
    HoldAt({0, -7});
    EXPECT_FLOAT_EQ(ContentY(s), 0);
    HoldAt({0, -4.5f}); // now over it: this frame only records the point
    EXPECT_FLOAT_EQ(ContentY(s), 0);
    HoldAt({0, -4});
    EXPECT_NEAR(ContentY(s), 0.5f, 1e-4f);
    HoldAt({0, -6}); // off the list again: it glides on with its last speed
    EXPECT_GT(ContentY(s), 0.9f);
}

TEST_F(DragScrollingTest, AProgrammaticScrollStopsTheGlideAndLandsWhereItWasSent)
{
    ScrollSupport& s = MakeScroll(100, 0);
    HoldAt({0, -2});
    HoldAt({0, -1});
    ReleaseAt({0, 0});
    ASSERT_GT(s.ScrollSpeed(), 0.9f);
    s.SetScroll(10);
    for (int i = 0; i < 30; ++i)
        Frame(Dt);
    EXPECT_FLOAT_EQ(ContentY(s), 10);

    HoldAt({0, -2});
    HoldAt({0, -1});
    ReleaseAt({0, 0});
    s.ScrollTo(-1.5f, false); // brings content height -1.5 to the viewport's middle: 2 + 1.5
    for (int i = 0; i < 42; ++i)
        Frame(Dt);
    EXPECT_NEAR(ContentY(s), 3.5f, 1e-4f);
    for (int i = 0; i < 30; ++i)
        Frame(Dt);
    EXPECT_NEAR(ContentY(s), 3.5f, 1e-4f);
    s.ScrollTo(-20, true);
    EXPECT_FLOAT_EQ(ContentY(s), 22);
    s.ScrollTo(500, true);
    EXPECT_FLOAT_EQ(ContentY(s), 0);
}

TEST_F(DragScrollingTest, APressStopsARunningTweenWhereItIs)
{
    ScrollSupport& s = MakeScroll(100, 0);
    s.ScrollTo(-40, false);
    for (int i = 0; i < 12; ++i)
        Frame(Dt);
    const float reached = ContentY(s);
    EXPECT_GT(reached, 1);
    EXPECT_LT(reached, 42);
    HoldAt({0, 0});
    const float stopped = ContentY(s);
    for (int i = 0; i < 60; ++i)
        HoldAt({0, 0});
    EXPECT_FLOAT_EQ(ContentY(s), stopped);
    EXPECT_LT(stopped, 42);
}

TEST_F(DragScrollingTest, ReEnablingShowsTheTopAndADisabledScrollerIgnoresPresses)
{
    ScrollSupport& s = MakeScroll(100, 0);
    s.resetPositionOnEnable = true;
    s.SetScroll(7);
    s.SetEnabled(false);
    HoldAt({0, -2});
    HoldAt({0, 0});
    ReleaseAt({0, 1});
    EXPECT_FLOAT_EQ(ContentY(s), 7);
    s.SetEnabled(true);
    Frame(Dt);
    EXPECT_FLOAT_EQ(ContentY(s), 0);
    SceneObject& stray = engine->CreateObject("Stray");
    auto& free = stray.Add<ScrollSupport>();
    free.SetScroll(3); // no scroll object: ignored
    EXPECT_FLOAT_EQ(free.ScrollPosition(), 0);
}

// A band from y 4 down to -4 (visible height 8) over a content of height 20 whose children
// are boxes at given heights.
class VerticalScrollerTest : public ::testing::Test, public UiFixture {
protected:
    VerticalScroller& Make(float contentHeight)
    {
        SceneObject& area = engine->CreateObject("Scroller");
        area.SetActive(false);
        area.Add<BoxCollider2D>().SetSize({6, 8});
        area.Add<GenericTapListener>();
        auto& scroller = area.Add<VerticalScroller>();
        content = &engine->CreateObject("Content", &area.GetTransform());
        content->Add<FixedHeight>().height = contentHeight;
        content->GetTransform().SetLocalPosition({0, 4, 0});
        scroller.target = *content;
        scroller.minOffset = 4;
        scroller.maxOffset = -4;
        area.SetActive(true);
        return scroller;
    }
    SceneObject& Box(float y, float height)
    {
        SceneObject& o = engine->CreateObject("Entry", &content->GetTransform());
        o.GetTransform().SetLocalPosition({0, y, 0});
        o.Add<BoxCollider2D>().SetSize({2, height});
        return o;
    }
    SceneObject* content = nullptr;
};

TEST_F(VerticalScrollerTest, ScrollsToAChildByItsBounds)
{
    VerticalScroller& s = Make(20);
    SceneObject& small = Box(-10, 2);
    SceneObject& tall = Box(-12, 10);
    s.ScrollTo(small, true);
    EXPECT_FLOAT_EQ(small.GetTransform().Position().y, 0); // centred in the band
    s.ScrollTo(tall, true);
    EXPECT_FLOAT_EQ(tall.GetTransform().Position().y + 5, 4); // top on the band's top
    s.ScrollTo(Box(-40, 2), true);
    EXPECT_FLOAT_EQ(s.ScrollPosition(), 12); // clamped to 20 - 8
    s.ScrollTo(small, false);
    for (int i = 0; i < 42; ++i)
        Frame(Dt);
    EXPECT_NEAR(small.GetTransform().Position().y, 0, 1e-4f);
}

TEST_F(VerticalScrollerTest, ATargetAtZeroScaleLeavesThePositionAsItWas)
{
    VerticalScroller& s = Make(20);
    SceneObject& hidden = Box(-10, 2);
    s.SetScroll(3);
    hidden.GetTransform().SetLocalScale({0, 0, 0}); // as at the start of a scale-in animation
    s.ScrollTo(hidden, true);
    Frame(Dt);
    EXPECT_FLOAT_EQ(s.ScrollPosition(), 3);
    hidden.GetTransform().SetLocalScale({1, 1, 1});
    s.ScrollTo(hidden, true);
    EXPECT_FLOAT_EQ(hidden.GetTransform().Position().y, 0);
}

TEST_F(VerticalScrollerTest, AShortContentStaysAtTheTopAndDragsMoveALongOne)
{
    VerticalScroller& shortList = Make(5);
    shortList.SetScroll(3);
    EXPECT_FLOAT_EQ(shortList.ScrollPosition(), 0);
    shortList.Owner().Destroy();
    Frame(Dt);

    VerticalScroller& s = Make(50);
    Hold(Screen({0, -2}), Dt);
    Hold(Screen({0, -1}), Dt);
    EXPECT_NEAR(s.ScrollPosition(), 1, 1e-4f);
    EXPECT_NEAR(content->GetTransform().LocalPosition().y, 5, 1e-4f);
}

} // namespace
} // namespace qel::test
