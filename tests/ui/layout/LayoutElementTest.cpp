/*
 * Checks how a layout element turns the box of its source and its own design box into a local
 * scale and position. The fixture makes a region with a fixed box and, beneath it, an element
 * whose fields are filled in while it is inactive, so that activation lays it out with the final
 * values. Tests read the transform right after activation and run frames to see later changes
 * arrive or a settled layout stay put. The rectangle and sprite variants and the bounds helpers
 * behind them are covered at the end.
 */
#include "ui/layout/LayoutTestSupport.h"
#include "ui/support/UiTestSupport.h"

#include "ui/layout/LayoutElement.h"
#include "ui/layout/LayoutRectTransform.h"
#include "ui/layout/LayoutSprite.h"
#include "ui/layout/Utilities.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qel::test {
namespace {

using Size = LayoutElement::Size;
using Position = LayoutElement::Position;

class LayoutElementTest : public ::testing::Test, public UiFixture {
protected:
    // A fixed 4 x 4 box centred at (1, 2) with an inactive child to be configured.
    SceneObject& Region(Bounds box = Bounds::FromCenterSize({1, 2, 0}, {4, 4, 0}))
    {
        SceneObject& region = engine->CreateObject("Region");
        // The box has to be in place before an element below is activated, because that is when
        // the element first asks for it.
        region.Add<FixedSource>().box = box;
        return region;
    }
    // A null parent makes a root element, which has no source above it and falls back to the
    // camera's view.
    LayoutElement& Element(Transform* parent, Size strategy, Position position, glm::vec2 size = {2, 1},
                           glm::vec2 offset = {0, 0}, glm::vec2 custom = {0, 0}, glm::vec3 scale = {1, 1, 1})
    {
        SceneObject& o = engine->CreateObject("Element", parent);
        // While the object is inactive, adding the component does not lay it out. Without this the
        // first layout would run on default fields, and the cases with bad values would not be
        // tested from a fresh start.
        o.SetActive(false);
        // The scale counts as input: NoResize keeps it whole, and Fit keeps its z.
        o.GetTransform().SetLocalScale(scale);
        auto& e = o.Add<LayoutElement>();
        e.strategy = strategy;
        e.position = position;
        e.size = size;
        e.offset = offset;
        e.customPosition = custom;
        o.SetActive(true);
        return e;
    }
    // The element's design box in world space.
    static Bounds WorldBox(const LayoutElement& e)
    {
        // The offset is the centre of the design box relative to the element's origin. With size
        // (2, 1) and offset (1, 0.5) the box spans x 0..2 and y 0..1 before the transform is
        // applied.
        return Utilities::ToWorld(e, Bounds::FromCenterSize({e.offset.x, e.offset.y, 0}, {e.size.x, e.size.y, 0}));
    }
};

TEST_F(LayoutElementTest, SizesAndPlacesTheDesignBoxInTheSourceBox)
{
    // Position factors run from -1 to 1 and multiply half the free room. Fit at the top: the scale
    // is min(4/2, 4/1) = 2, the box becomes 4 x 2, half the free height is 1, so y = 2 + 1 = 3.
    // With an offset the scaled offset is taken off again: Fit at the left with offset (1, 0.5)
    // has no free width, so x = 1 - 2 = -1 and y = 2 - 1 = 1.
    struct Case {
        const char* name;
        Size strategy;
        Position position;
        glm::vec2 size, offset, custom;
        glm::vec3 scale;            // the element's local scale before
        glm::vec3 expectScale;
        glm::vec3 expectPosition;
    };
    // The source box spans x -1..3 and y 0..4.
    const Case cases[] = {
        {"fit top: scale 2, top edge on the top", Size::Fit, Position::Top, {2, 1}, {0, 0}, {}, {1, 1, 1}, {2, 2, 1}, {1, 3, 0}},
        {"cover centre: scale 4, overflows 2 each side", Size::Cover, Position::Center, {2, 1}, {0, 0}, {}, {1, 1, 1}, {4, 4, 1}, {1, 2, 0}},
        {"fill drops the aspect", Size::Fill, Position::Center, {2, 1}, {0, 0}, {}, {1, 1, 1}, {2, 4, 1}, {1, 2, 0}},
        {"custom (0.5, -1) halfway right, bottom on bottom", Size::NoResize, Position::Custom, {2, 1}, {0, 0}, {0.5f, -1}, {1, 1, 1}, {1, 1, 1}, {1.5f, 0.5f, 0}},
        {"top left corner", Size::NoResize, Position::TopLeft, {2, 1}, {0, 0}, {}, {1, 1, 1}, {1, 1, 1}, {0, 3.5f, 0}},
        {"bottom right corner", Size::NoResize, Position::BottomRight, {2, 1}, {0, 0}, {}, {1, 1, 1}, {1, 1, 1}, {2, 0.5f, 0}},
        {"offset box centre lands on the source centre", Size::NoResize, Position::Center, {2, 1}, {1, 0.5f}, {}, {1, 1, 1}, {1, 1, 1}, {0, 1.5f, 0}},
        {"offset box under fit", Size::Fit, Position::Left, {2, 1}, {1, 0.5f}, {}, {1, 1, 1}, {2, 2, 1}, {-1, 1, 0}},
        {"no resize keeps a non-unit scale", Size::NoResize, Position::Right, {2, 1}, {0, 0}, {}, {0.5f, 3, 2}, {0.5f, 3, 2}, {2.5f, 2, 0}},
        // Mirrored on x: the world extents are negative (-0.5), so free room is 2.5 and the
        // left factor moves the origin 2.5 left of the centre.
        {"mirrored element uses its negative extents", Size::NoResize, Position::Left, {2, 1}, {0, 0}, {}, {-0.5f, 1, 1}, {-0.5f, 1, 1}, {-1.5f, 2, 0}},
        {"fit keeps the z scale", Size::Fit, Position::Bottom, {2, 1}, {0, 0}, {}, {1, 1, 7}, {2, 2, 7}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& region = Region();
        LayoutElement& e = Element(&region.GetTransform(), c.strategy, c.position, c.size, c.offset, c.custom, c.scale);
        // Checked before a frame is run: activation alone must have laid the element out.
        ExpectVec(e.GetTransform().LocalScale(), c.expectScale);
        ExpectVec(e.GetTransform().LocalPosition(), c.expectPosition);
        Frame();
        // A further frame must give the same place, so the position has to be worked out anew from
        // the source box and not added to the last one.
        ExpectVec(e.GetTransform().LocalPosition(), c.expectPosition);
        // The region is dropped and a frame run before the next case, which then starts with a
        // region of its own.
        region.Destroy();
        Frame();
    }
}

TEST_F(LayoutElementTest, FitAndCoverEdgesMatchTheSourceBox)
{
    SceneObject& region = Region();
    LayoutElement& fit = Element(&region.GetTransform(), Size::Fit, Position::Top);
    LayoutElement& cover = Element(&region.GetTransform(), Size::Cover, Position::Center);
    // Fit scales by 2 to a 4 x 2 box, which touches both sides and, placed at the top, the upper
    // edge at 4.
    const Bounds f = WorldBox(fit);
    EXPECT_FLOAT_EQ(f.Max().y, 4);
    EXPECT_FLOAT_EQ(f.Min().x, -1);
    EXPECT_FLOAT_EQ(f.Max().x, 3);
    // Cover takes the larger factor, max(4/2, 4/1) = 4. The box becomes 8 x 4 around x = 1, so the
    // height matches and the width runs over.
    const Bounds c = WorldBox(cover);
    EXPECT_FLOAT_EQ(c.Min().x, -3); // 2 units beyond -1
    EXPECT_FLOAT_EQ(c.Max().x, 5);
    EXPECT_FLOAT_EQ(c.Size().y, 4);
}

TEST_F(LayoutElementTest, TakesItsBoxFromAncestorsNeverFromItsOwnObject)
{
    SceneObject& outer = Region(Bounds::FromCenterSize({0, 0, 0}, {4, 4, 0}));
    // Has no source of its own, so the search must go on past it to the outer region.
    SceneObject& middle = engine->CreateObject("Middle", &outer.GetTransform());
    SceneObject& o = engine->CreateObject("Element", &middle.GetTransform());
    o.SetActive(false);
    // A decoy on the element's own object. Were it used, the element would sit at (100, 100) with
    // scale 1.
    o.Add<FixedSource>().box = Bounds::FromCenterSize({100, 100, 0}, {1, 1, 0});
    auto& e = o.Add<LayoutElement>();
    // The design size stays at its default. A scale of 4 on a 4 x 4 box shows that this default is
    // 1 x 1.
    e.strategy = Size::Fill;
    o.SetActive(true);
    ExpectVec(o.GetTransform().LocalScale(), {4, 4, 1});
    ExpectVec(o.GetTransform().LocalPosition(), {0, 0, 0});
}

TEST_F(LayoutElementTest, WithoutASourceTheCameraViewIsTheBoxAndAVirtualScreenGivesTheSame)
{
    LayoutElement& free = Element(nullptr, Size::Fill, Position::Center, {1, 1});
    ExpectVec(free.GetTransform().LocalScale(), {10.8f, 19.2f, 1});
    SceneObject& screen = engine->CreateObject("Screen");
    // The 5 x 5 size does not decide the box: the element below still gets the camera's 10.8 x
    // 19.2, not a scale of 5.
    screen.Add<VirtualScreen>().size = {5, 5};
    LayoutElement& under = Element(&screen.GetTransform(), Size::Fill, Position::Center, {1, 1});
    ExpectVec(under.GetTransform().LocalScale(), {10.8f, 19.2f, 1});
}

TEST_F(LayoutElementTest, AResizeOrACameraChangeReachesTheElementInTheSameFrame)
{
    // Fit of a unit square scales to the shorter side of the view, so the expected scale moves
    // from the width in portrait to the height in landscape.
    LayoutElement& e = Element(nullptr, Size::Fit, Position::TopLeft, {1, 1});
    EXPECT_FLOAT_EQ(e.GetTransform().LocalScale().x, 10.8f);
    engine->GetScreen().SetSize(1920, 1080); // landscape: 34.13 x 19.2 world units
    Frame();
    EXPECT_FLOAT_EQ(e.GetTransform().LocalScale().x, 19.2f);
    // Half the view's width, 34.13 / 2 = 17.07, to the left of the centre: the top left corner
    // follows the new shape as well as the scale.
    EXPECT_NEAR(WorldBox(e).Min().x, -19.2f * 1920 / 1080 / 2, 1e-3f);
    EXPECT_NEAR(WorldBox(e).Max().y, 9.6f, 1e-4f);
    // The orthographic size is half the view's height, so 4.8 gives a view 9.6 high. That is still
    // the shorter side and becomes the scale.
    engine->MainCamera()->SetOrthographicSize(4.8f);
    Frame();
    EXPECT_FLOAT_EQ(e.GetTransform().LocalScale().x, 9.6f);
    EXPECT_NEAR(WorldBox(e).Max().y, 4.8f, 1e-4f);
}

TEST_F(LayoutElementTest, ABadValueOrAZeroSizeBoxLeavesTheElementUnlaidWithOneLogLine)
{
    struct Case {
        const char* name;
        Size strategy;
        Position position;
        glm::vec2 size;
        const char* message;
    };
    // The casts make enum values that the layout does not know. A single zero side is enough to
    // stop Fit or Cover, as both weigh the two ratios of source size to design size.
    const Case cases[] = {
        {"unknown size", static_cast<Size>(7), Position::Center, {2, 1}, "Unknown size"},
        {"unknown position", Size::Fit, static_cast<Position>(12), {2, 1}, "Unknown position"},
        {"fit of zero width", Size::Fit, Position::Center, {0, 1}, "Local box of zero size"},
        {"cover of zero height", Size::Cover, Position::Center, {2, 0}, "Local box of zero size"},
        {"fill of zero size", Size::Fill, Position::Center, {0, 0}, "Local box of zero size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that each case counts its own lines from zero.
        LogCapture log;
        SceneObject& region = Region();
        LayoutElement& e = Element(&region.GetTransform(), c.strategy, c.position, c.size, {}, {}, {1, 1, 1});
        Frame();
        // The second frame gives the element another chance to report, which shows that the
        // message is not repeated.
        Frame();
        EXPECT_FALSE(e.IsLaidOut());
        // Nothing is applied by halves. With an unknown position the Fit scale of 2 could be
        // worked out, yet the scale stays 1 and the origin stays at 0 instead of moving towards
        // (1, 2).
        ExpectVec(e.GetTransform().LocalScale(), {1, 1, 1});
        ExpectVec(e.GetTransform().LocalPosition(), {0, 0, 0});
        // Stops the test here on a wrong count, since the first line is read next.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].message, c.message);
        EXPECT_EQ(log.lines[0].type, EngineLog::LogType::Error);
        region.Destroy();
        Frame();
    }
}

TEST_F(LayoutElementTest, NoResizeWithAZeroBoxStillMoves)
{
    // NoResize never divides by the design size, so a zero box is valid input here and its centre
    // lands on the region's centre.
    SceneObject& region = Region();
    LayoutElement& e = Element(&region.GetTransform(), Size::NoResize, Position::Center, {0, 0});
    EXPECT_TRUE(e.IsLaidOut());
    ExpectVec(e.GetTransform().LocalPosition(), {1, 2, 0});
}

TEST_F(LayoutElementTest, RectangleAndSpriteTakeTheBox)
{
    SceneObject& region = Region();
    SceneObject& rectObject = engine->CreateObject("Rect", &region.GetTransform());
    rectObject.SetActive(false);
    // The rectangle's size is divided by the scale, which itself stays as it is: 4 / 2 = 2 wide
    // and 4 / 0.5 = 8 high cover 4 x 4 in the world.
    rectObject.GetTransform().SetLocalScale({2, 0.5f, 1});
    // The depth is set apart from 0 to show that placing the object changes x and y and leaves z
    // alone.
    rectObject.GetTransform().SetLocalPosition({0, 0, 3});
    auto& rect = rectObject.Add<ProbeRect>();
    rectObject.Add<LayoutRectTransform>();
    rectObject.SetActive(true);
    ExpectVec(rectObject.GetTransform().Position(), {1, 2, 3});
    EXPECT_FLOAT_EQ(rect.size.x, 2);
    EXPECT_FLOAT_EQ(rect.size.y, 8);

    SceneObject& spriteObject = engine->CreateObject("Sprite", &region.GetTransform());
    spriteObject.SetActive(false);
    spriteObject.GetTransform().SetLocalPosition({0, 0, 5});
    auto& sprite = spriteObject.Add<ProbeSpriteView>();
    spriteObject.Add<LayoutSprite>();
    spriteObject.SetActive(true);
    ExpectVec(spriteObject.GetTransform().LocalPosition(), {1, 2, 5});
    EXPECT_FLOAT_EQ(sprite.drawSize.x, 4);
    EXPECT_FLOAT_EQ(sprite.drawSize.y, 4);

    // Starts only now, so the count covers just the two components added below.
    LogCapture log;
    // The object is active and has neither a rectangle nor a sprite view. Each component therefore
    // fails when it is added and leaves one line in the log.
    SceneObject& bare = engine->CreateObject("Bare", &region.GetTransform());
    EXPECT_FALSE(bare.Add<LayoutRectTransform>().IsLaidOut());
    EXPECT_FALSE(bare.Add<LayoutSprite>().IsLaidOut());
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(LayoutElementTest, TransformBoundsKeepsTheSignAndTurnsTheSize)
{
    const Bounds box = Bounds::FromCenterSize({1, 1, 0}, {2, 1, 0});
    // The size is transformed as a direction and may turn negative. Mirroring takes the centre
    // from x 1 to -1 and the width from 2 to -2; the mirrored element in the placement cases
    // relies on that sign.
    glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
    ExpectBox(Utilities::TransformBounds(mirror, box), {-1, 1, 0}, {-2, 1, 0});
    // A quarter turn maps (x, y) to (-y, x), so the size (2, 1) becomes (-1, 2), not the enclosing
    // 1 x 2 box.
    const glm::mat4 turn = glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    ExpectBox(Utilities::TransformBounds(turn, box), {-1, 1, 0}, {-1, 2, 0});
    // Moving shifts the centre alone; a size that took the translation too would come out as (5,
    // 5, 5).
    const glm::mat4 move = glm::translate(glm::mat4(1.0f), glm::vec3(3, 4, 5));
    ExpectBox(Utilities::TransformBounds(move, box), {4, 5, 5}, {2, 1, 0});
}

TEST_F(LayoutElementTest, LocalBoundsComeFromTheObjectsColliderElseTheDefault)
{
    SceneObject& o = engine->CreateObject("Measured");
    // Position and scale must not show in local bounds. In world space this collider would be 6 x
    // 2 and lie around (6, 5).
    o.GetTransform().SetLocalPosition({5, 5, 0});
    o.GetTransform().SetLocalScale({2, 2, 1});
    auto& c = o.Add<BoxCollider2D>();
    c.SetSize({3, 1});
    c.SetOffset({0.5f, 0});
    ExpectBox(Utilities::GetLocalBounds(o, {}), {0.5f, 0, 0}, {3, 1, 0}, 1e-4f);
    SceneObject& child = engine->CreateObject("Child", &o.GetTransform());
    const Bounds fallback = Bounds::FromCenterSize({0, 0, 0}, {1, 1, 0});
    // The child has no collider, and the parent's is not used in its place: the default comes back
    // unchanged.
    EXPECT_EQ(Utilities::GetLocalBounds(child, fallback), fallback);
}

} // namespace
} // namespace qel::test
