/*
 * Checks the sources that derive one box from another: percentage margins, ratio limits, safe
 * insets and a top shift driven by a second box. Each component sits on a child of an object with
 * a known box; GetSource builds the chain up from there and GetBounds works out the result. Some
 * settings are copied when the source is built and others are read when the bounds are asked for,
 * so tests change values between the two calls to fix which is which.
 */
#include "ui/layout/LayoutTestSupport.h"
#include "ui/support/UiTestSupport.h"

#include "ui/layout/Distance.h"
#include "ui/layout/LayoutBox.h"
#include "ui/layout/LayoutElement.h"
#include "ui/layout/LayoutZone.h"
#include "ui/layout/RatioBasedTopShift.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

using Unit = Distance::Unit;

TEST(DistanceTest, EachUnitIsAShareOfItsSizeOfTheBox)
{
    struct Case {
        Unit unit;
        glm::vec2 expected; // 10 percent of a 10 x 20 box
    };
    // Percent measures each axis by its own side, while the other units apply one side to both:
    // PercentMinSize takes 10 % of 10 for x and y alike. A unit outside the enum yields zero and
    // does not throw.
    const Case cases[] = {
        {Unit::Percent, {1, 2}}, {Unit::PercentMinSize, {1, 1}}, {Unit::PercentMaxSize, {2, 2}},
        {Unit::PercentWidth, {1, 1}}, {Unit::PercentHeight, {2, 2}}, {static_cast<Unit>(9), {0, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec2 v = Distance{10, c.unit}.Calculate(glm::vec2(10, 20));
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << static_cast<int>(c.unit);
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << static_cast<int>(c.unit);
    }
    EXPECT_EQ(Distance(12.5f, Unit::PercentMinSize).ToString(), "12.5 PercentMinSize");
    // Four plain numbers are taken in the order top, right, bottom, left and count as Percent.
    EXPECT_EQ(BoxDistance(1, 2, 3, 4).ToString(),
              "(top=1 Percent, right=2 Percent, bottom=3 Percent, left=4 Percent)");
}

TEST(DistanceTest, BoxDistanceMovesEachEdgeAndNeverClamps)
{
    const Bounds box = Bounds::FromCenterSize({0, 0, 0}, {10, 20, 0});
    // Top 10 % of the height (2), left 5 % of the width (0.5).
    ExpectBox(BoxDistance(10, 0, 0, 5).Calculate(box), {0.25f, -1, 0}, {9.5f, 18, 0});
    // One unit for all edges: 10 % of the shorter side is 1, taken from every edge, which leaves 8
    // x 18.
    ExpectBox(BoxDistance(10, Unit::PercentMinSize).Calculate(box), {0, 0, 0}, {8, 18, 0});
    // A negative margin grows the box, here by 1 on the left and right and by 2 at the top and
    // bottom.
    ExpectBox(BoxDistance(-10, Unit::Percent).Calculate(box), {0, 0, 0}, {12, 24, 0});
    // Opposite margins may add up to more than the box: 10 - 12 = -2 and 20 - 24 = -4. The
    // negative size is handed on as it is.
    ExpectBox(BoxDistance(60, 60, 60, 60).Calculate(box), {0, 0, 0}, {-2, -4, 0});
}

class LayoutSourcesTest : public ::testing::Test, public UiFixture {
protected:
    SceneObject& Region(Bounds box, Transform* parent = nullptr)
    {
        SceneObject& region = engine->CreateObject("Region", parent);
        region.Add<FixedSource>().box = box;
        return region;
    }
    // Puts the component on a new child, so that the box it starts from is the one its parent
    // offers.
    template <class T>
    T& Under(SceneObject& parent)
    {
        return engine->CreateObject("Source", &parent.GetTransform()).Add<T>();
    }
};

TEST_F(LayoutSourcesTest, LayoutBoxAppliesMarginsThenRatioLimits)
{
    struct Case {
        const char* name;
        glm::vec2 parentSize;
        BoxDistance margin;
        float minRatio, maxRatio;
        glm::vec3 center, size;
    };
    // The ratio is width over height. 10 x 30 is 0.33, below 0.5, so the height drops to 10 / 0.5
    // = 20; 20 x 20 is 1, above 0.5, so the width drops to 20 * 0.5 = 10. With a top margin first,
    // the height is 18 and the width 18 * 0.5 = 9. The lower limit of -100 also lets the negative
    // ratio 10 / -4 = -2.5 through.
    const Case cases[] = {
        {"defaults return the parent box", {10, 20}, {}, -100, 100, {0, 0, 0}, {10, 20, 0}},
        {"margins top 10 left 5", {10, 20}, BoxDistance(10, 0, 0, 5), -100, 100, {0.25f, -1, 0}, {9.5f, 18, 0}},
        {"too narrow loses height", {10, 30}, {}, 0.5f, 100, {0, 0, 0}, {10, 20, 0}},
        {"too wide loses width", {20, 20}, {}, -100, 0.5f, {0, 0, 0}, {10, 20, 0}},
        {"margins first, then the limit", {20, 20}, BoxDistance(10, 0, 0, 0), -100, 0.5f, {0, -1, 0}, {9, 18, 0}},
        {"a margin larger than the box gives a negative size", {10, 20}, BoxDistance(60, 0, 60, 0), -100, 100, {0, 0, 0}, {10, -4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& region = Region(Bounds::FromCenterSize({0, 0, 0}, {c.parentSize.x, c.parentSize.y, 0}));
        LayoutBox& box = Under<LayoutBox>(region);
        // All three settings are written before GetSource, which is when the limits are taken
        // over.
        box.margin = c.margin;
        box.minRatio = c.minRatio;
        box.maxRatio = c.maxRatio;
        const Bounds b = box.GetSource()->GetBounds();
        ExpectBox(b, c.center, c.size);
        region.Destroy();
        Frame();
    }
}

TEST_F(LayoutSourcesTest, LayoutBoxReadsItsMarginLiveButCopiesItsLimits)
{
    SceneObject& region = Region(Bounds::FromCenterSize({0, 0, 0}, {10, 20, 0}));
    LayoutBox& box = Under<LayoutBox>(region);
    // Built while margin and limits still have their defaults; both are changed afterwards.
    const auto source = box.GetSource();
    box.margin = BoxDistance(10, Unit::Percent);
    // Has no effect on the source above. A limit of 0.1 would have cut the width from 8 to 1.6.
    box.maxRatio = 0.1f;
    ExpectBox(source->GetBounds(), {0, 0, 0}, {8, 16, 0});
}

TEST_F(LayoutSourcesTest, SafeZonesFollowTheScreensInsets)
{
    SceneObject& region = Region(Bounds::FromCenterSize({0, 0, 0}, {10, 20, 0}));
    LayoutZone& zone = Under<LayoutZone>(region);
    // With no insets on the screen, each of the zones passes the parent box through.
    for (auto z : {LayoutZone::Zone::FullScreen, LayoutZone::Zone::SafeViewable, LayoutZone::Zone::SafeTouchable}) {
        zone.zone = z;
        ExpectBox(zone.GetSource()->GetBounds(), {0, 0, 0}, {10, 20, 0});
    }
    // A top inset of 5 % of the screen and a left one of 10 %.
    engine->GetScreen().SetSafeArea({108, 0, 972, 1824});
    zone.zone = LayoutZone::Zone::FullScreen;
    ExpectBox(zone.GetSource()->GetBounds(), {0, 0, 0}, {10, 20, 0});
    for (auto z : {LayoutZone::Zone::SafeViewable, LayoutZone::Zone::SafeTouchable}) {
        zone.zone = z;
        // Insets are carried over as shares of the screen, not as pixels: 10 % of the width 10 and
        // 5 % of the height 20 are 1 each, so the box shrinks to 9 x 19 and its centre moves by
        // half a unit.
        ExpectBox(zone.GetSource()->GetBounds(), {0.5f, -0.5f, 0}, {9, 19, 0});
    }
    zone.zone = static_cast<LayoutZone::Zone>(5);
    // An unknown zone is refused while the source is built, before any bounds are asked for.
    EXPECT_THROW(zone.GetSource(), std::invalid_argument);
}

TEST_F(LayoutSourcesTest, SafeInsetsAreTakenWhenTheChainIsBuilt)
{
    // The zone has no source above it, so it works on the camera's view of 10.8 x 19.2.
    SceneObject& zoneObject = engine->CreateObject("Zone");
    zoneObject.Add<LayoutZone>().zone = LayoutZone::Zone::SafeViewable;
    engine->GetScreen().SetSafeArea({0, 0, 1080, 1824});
    SceneObject& o = engine->CreateObject("Element", &zoneObject.GetTransform());
    o.SetActive(false);
    auto& e = o.Add<LayoutElement>();
    e.strategy = LayoutElement::Size::Fill;
    o.SetActive(true);
    // 5 % of 19.2 off the top.
    EXPECT_NEAR(o.GetTransform().LocalScale().y, 19.2f * 0.95f, 1e-4f);
    // Taking 0.96 off the top lowers the centre by half of that.
    EXPECT_NEAR(o.GetTransform().LocalPosition().y, -0.48f, 1e-4f);
    // A frame alone does not rebuild the chain, so the element keeps the old inset after the
    // screen has dropped it.
    engine->GetScreen().ResetSafeArea();
    Frame();
    EXPECT_NEAR(o.GetTransform().LocalScale().y, 19.2f * 0.95f, 1e-4f);
}

TEST_F(LayoutSourcesTest, TopShiftMovesWithTheReferencedRatio)
{
    SceneObject& refRegion = Region(Bounds::FromCenterSize({0, 0, 0}, {10, 20, 0}));
    LayoutBox& ratioBox = Under<LayoutBox>(refRegion);
    // These limits also set the range of the shift: the ratio 0.5 gives t = (0.5 - 0.25) / (0.75 -
    // 0.25) = 0.5, and the shift is 10 + 0.5 * (30 - 10) = 20 %.
    ratioBox.minRatio = 0.25f;
    ratioBox.maxRatio = 0.75f; // the 10 x 20 box is exactly halfway
    SceneObject& region = Region(Bounds::FromCenterSize({0, 0, 0}, {4, 10, 0}));
    RatioBasedTopShift& shift = Under<RatioBasedTopShift>(region);
    shift.ratioSource = ratioBox;
    shift.minShift = 10;
    shift.maxShift = 30;
    ExpectBox(shift.GetSource()->GetBounds(), {0, -1, 0}, {4, 8, 0}); // 20 % of 10 off the top

    auto& ref = refRegion.Get<FixedSource>()->box;
    struct Case {
        glm::vec2 refSize;
        float expectedHeight;
    };
    // Ratios outside the limits stop at the ends. 2 x 20 is 0.1 and gives the smallest shift, 10 %
    // of 10; 20 x 20 is 1 and gives the largest, the same as 15 x 20, which lies on the limit at
    // 0.75.
    const Case cases[] = {{{2, 20}, 9}, {{20, 20}, 7}, {{15, 20}, 7}};
    for (const Case& c : cases) {
        ref = Bounds::FromCenterSize({0, 0, 0}, {c.refSize.x, c.refSize.y, 0});
        // GetSource is called again for each case so that the chain starts from the box just set.
        EXPECT_NEAR(shift.GetSource()->GetBounds().Size().y, c.expectedHeight, 1e-4f) << c.refSize.x;
    }
    // Both limits are now 0.25, which would make the divisor of t zero.
    ratioBox.maxRatio = 0.25f;
    EXPECT_NEAR(shift.GetSource()->GetBounds().Size().y, 9, 1e-4f); // equal limits: t = 0
    // The reference is required: without it no source is built, and there is no unshifted box to
    // fall back on.
    shift.ratioSource = nullptr;
    EXPECT_THROW(shift.GetSource(), std::invalid_argument);
}

} // namespace
} // namespace qel::test
