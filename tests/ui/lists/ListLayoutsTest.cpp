/*
 * Checks the layouts that arrange child objects by the size of their colliders, in a column, a
 * grid or an aligned stack, and the measuring helpers around them. A list is wired up first, then
 * given children, and a frame places them and fits the list's own collider to the content. In the
 * column and the grid, local y starts at 0 and runs downwards, so a child's y is minus its top
 * edge minus half its height.
 */
#include "ui/layout/LayoutTestSupport.h"
#include "ui/support/UiTestSupport.h"

#include "ui/lists/AnchorUtils.h"
#include "ui/lists/HeightProviders.h"
#include "ui/lists/LayoutUtils.h"
#include "ui/lists/QelLayoutBase.h"
#include "ui/lists/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace qel::test {
namespace {

class ListLayoutsTest : public ::testing::Test, public UiFixture {
protected:
    // A layout object with a 4-wide collider whose viewport is itself.
    template <class T>
    T& MakeList()
    {
        SceneObject& o = engine->CreateObject("List");
        // Held inactive until the collider and the viewport are both in place, so the list does
        // not start half wired.
        o.SetActive(false);
        // The width of 4 gives the column its middle at x = 2. The height of 1 is a start value
        // that the fitted content height replaces.
        o.Add<BoxCollider2D>().SetSize({4, 1});
        T& list = o.Add<T>();
        list.viewport = o;
        o.SetActive(true);
        return list;
    }
    // The size is the collider's own, before any scale the list forces on the child.
    SceneObject& Child(Component& list, glm::vec2 size, bool active = true)
    {
        SceneObject& c = engine->CreateObject("Child", &list.GetTransform());
        c.Add<BoxCollider2D>().SetSize(size);
        c.SetActive(active);
        return c;
    }
    static float Y(const SceneObject& o) { return o.GetTransform().LocalPosition().y; }
};

TEST_F(ListLayoutsTest, ColumnStacksChildrenTopDownWithAGapBelowEach)
{
    auto& list = MakeList<QelVLayout>();
    list.yGap = 0.5f;
    SceneObject& a = Child(list, {1, 1});
    SceneObject& b = Child(list, {1, 2});
    SceneObject& c = Child(list, {1, 3});
    Frame();
    // The top edges lie at 0, at 1 + 0.5 = 1.5 and at 1.5 + 2 + 0.5 = 4. Half of each height
    // further down are the centres -0.5, -2.5 and -5.5.
    EXPECT_FLOAT_EQ(Y(a), -0.5f);
    EXPECT_FLOAT_EQ(Y(b), -2.5f);
    EXPECT_FLOAT_EQ(Y(c), -5.5f);
    EXPECT_FLOAT_EQ(a.GetTransform().LocalPosition().x, 2);
    // The last child has a gap below it too: 1 + 2 + 3 + 3 * 0.5 = 7.5.
    EXPECT_FLOAT_EQ(list.CalcTotalHeight(), 7.5f);
    const auto* collider = list.Get<BoxCollider2D>();
    EXPECT_FLOAT_EQ(collider->Size().y, 7.5f);
    // Half the height downwards, so the collider spans y 0 to -7.5 and its top stays on the list's
    // origin.
    EXPECT_FLOAT_EQ(collider->Offset().y, -3.75f);
    EXPECT_FLOAT_EQ(list.GetChildVPosition(0), 0);
    EXPECT_FLOAT_EQ(list.GetChildVPosition(2), 4);
    // An index past the last child gives the full height and not an error.
    EXPECT_FLOAT_EQ(list.GetChildVPosition(99), 7.5f);
}

TEST_F(ListLayoutsTest, AnInactiveChildTakesNeitherHeightNorGap)
{
    auto& list = MakeList<QelVLayout>();
    list.yGap = 0.5f;
    SceneObject& a = Child(list, {1, 1});
    Child(list, {1, 2}, false);
    // Still has index 2: GetChildVPosition counts the inactive child as an index, though it adds
    // no distance. The top edge is at 1 + 0.5 = 1.5 and the centre at -(1.5 + 1.5) = -3.
    SceneObject& c = Child(list, {1, 3});
    Frame();
    EXPECT_FLOAT_EQ(Y(a), -0.5f);
    EXPECT_FLOAT_EQ(Y(c), -3.0f);
    EXPECT_FLOAT_EQ(list.CalcTotalHeight(), 5.0f);
    // The third child's top edge is at -1.5: the position a scroller is sent to matches it.
    EXPECT_FLOAT_EQ(list.GetChildVPosition(2), 1.5f);
    EXPECT_FLOAT_EQ(Y(c) + 1.5f, -list.GetChildVPosition(2));
    EXPECT_FLOAT_EQ(list.Get<BoxCollider2D>()->Size().y, 5.0f);
}

TEST_F(ListLayoutsTest, ChildScaleIsForcedAndMeasured)
{
    auto& list = MakeList<QelVLayout>();
    // The height is measured after this scale is applied: 4 * 0.5 = 2.
    list.childScale = {2, 0.5f};
    SceneObject& a = Child(list, {1, 4});
    // The layout turns the child back to zero; a tilt of 30 degrees would otherwise make its box
    // higher than 2.
    a.GetTransform().SetLocalEulerAngles({0, 0, 30});
    Frame();
    EXPECT_FLOAT_EQ(list.CalcTotalHeight(), 2);
    EXPECT_FLOAT_EQ(a.GetTransform().LocalScale().x, 2);
    EXPECT_FLOAT_EQ(a.GetTransform().LocalEulerAngles().z, 0);
}

TEST_F(ListLayoutsTest, GridFillsRowsLeftToRightWithoutAGapBelowTheLastRow)
{
    auto& grid = MakeList<QelGridLayout>();
    grid.objectsInRow = 3;
    grid.xGap = 0.1f;
    grid.yGap = 0.2f;
    // Holds the active children alone, so cell 0 is the first one laid out and not the inactive
    // child before it.
    std::vector<SceneObject*> cells;
    Child(grid, {1, 2}, false); // skipped: inactive
    for (int i = 0; i < 7; ++i)
        cells.push_back(&Child(grid, {1, 2}));
    Frame();
    // Seven cells in rows of three need three rows: 3 * 2 + 2 * 0.2 = 6.4, with no gap after the
    // last.
    EXPECT_FLOAT_EQ(grid.CalcTotalHeight(), 6.4f);
    // Cell 6 is in column 0 of row 2. Each row advances 2 + 0.2, so y = -(2 * 2.2 + 1) = -5.4;
    // columns advance 1 + 0.1, which puts cell 2 at x = 2 * 1.1 + 0.5 = 2.7.
    ExpectVec(cells[6]->GetTransform().LocalPosition(), {0.5f, -5.4f, 0});
    ExpectVec(cells[2]->GetTransform().LocalPosition(), {2.7f, -1, 0});
    ExpectVec(cells[4]->GetTransform().LocalPosition(), {1.6f, -3.2f, 0});
    EXPECT_FLOAT_EQ(grid.Get<BoxCollider2D>()->Offset().y, -3.2f);

    grid.objectsInRow = 0; // taken as one column, never a division by zero
    Frame();
    EXPECT_FLOAT_EQ(grid.CalcTotalHeight(), 7 * 2 + 6 * 0.2f);
}

TEST_F(ListLayoutsTest, GridOfZeroCellsLaysOutNothing)
{
    auto& grid = MakeList<QelGridLayout>();
    // Without a collider the child measures zero, and the grid then stops before it writes
    // anything: the child keeps its place and the grid's collider keeps its height of 1.
    SceneObject& empty = engine->CreateObject("Empty", &grid.GetTransform());
    empty.GetTransform().SetLocalPosition({7, 7, 7});
    Frame();
    EXPECT_FLOAT_EQ(grid.CalcTotalHeight(), 0);
    ExpectVec(empty.GetTransform().LocalPosition(), {7, 7, 7});
    EXPECT_FLOAT_EQ(grid.Get<BoxCollider2D>()->Size().y, 1);
}

TEST_F(ListLayoutsTest, ALayoutWithoutItsColliderSaysSoOnce)
{
    LogCapture log;
    SceneObject& o = engine->CreateObject("List");
    auto& list = o.Add<QelVLayout>();
    list.viewport = o;
    Frame();
    // The second frame would bring a second message if the layout reported on every update.
    Frame();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].message, "The list layout needs a BoxCollider2D");
}

TEST_F(ListLayoutsTest, VerticalGroupAlignsItsStackAndFitsItsCollider)
{
    struct Case {
        VerticalLayoutGroup::HorizontalAlign h;
        VerticalLayoutGroup::VerticalAlign v;
        // The first two are the place of the upper child, then the y of the lower one; the rest
        // are the edges of the fitted collider. Centred, the stack's top is at 3.5 / 2 = 1.75, so
        // the children sit at 1.75 - 0.5 = 1.25 and 1.75 - 1 - 0.5 - 1 = -0.75. Top puts that edge
        // at 0 and Bottom at 3.5.
        float firstX, firstY, secondY, colliderMinX, colliderMaxX, colliderTop;
    };
    using H = VerticalLayoutGroup::HorizontalAlign;
    using V = VerticalLayoutGroup::VerticalAlign;
    // Children 2 x 1 (centred box) and 1 x 2 with its box offset 0.5 right; space 0.5: height 3.5.
    const Case cases[] = {
        {H::None, V::Center, 3, 1.25f, -0.75f, 2, 4, 1.75f},
        {H::Left, V::Top, 1, -0.5f, -2.5f, 0, 2, 0},
        {H::Right, V::Bottom, -1, 3, 1, -2, 0, 3.5f},
        {H::Center, V::Center, 0, 1.25f, -0.75f, -1, 1, 1.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        SceneObject& o = engine->CreateObject("Group");
        auto& collider = o.Add<BoxCollider2D>();
        auto& group = o.Add<VerticalLayoutGroup>();
        group.container = o;
        group.boundsCollider = collider;
        group.horizontalAlign = c.h;
        group.verticalAlign = c.v;
        SceneObject& a = engine->CreateObject("A", &o.GetTransform());
        a.Add<BoxCollider2D>().SetSize({2, 1});
        // With no horizontal alignment x = 3 must survive, and z = 4 must survive in each case.
        a.GetTransform().SetLocalPosition({3, 0, 4});
        SceneObject& b = engine->CreateObject("B", &o.GetTransform());
        auto& bc = b.Add<BoxCollider2D>();
        bc.SetSize({1, 2});
        // Sideways alignment has to go by the box and not the origin: at x = 3 this box spans
        // 3..4, inside the 2..4 of the upper child.
        bc.SetOffset({0.5f, 0});
        b.GetTransform().SetLocalPosition({3, 0, 0});
        Frame();
        EXPECT_FLOAT_EQ(group.CalcTotalHeight(), 3.5f);
        ExpectVec(a.GetTransform().LocalPosition(), {c.firstX, c.firstY, 4});
        EXPECT_FLOAT_EQ(Y(b), c.secondY);
        EXPECT_FLOAT_EQ(collider.Size().y, 3.5f);
        EXPECT_FLOAT_EQ(collider.Offset().x - collider.Size().x / 2, c.colliderMinX);
        EXPECT_FLOAT_EQ(collider.Offset().x + collider.Size().x / 2, c.colliderMaxX);
        EXPECT_FLOAT_EQ(collider.Offset().y + collider.Size().y / 2, c.colliderTop);
        // With no active child left, the group shrinks its collider to zero, where the grid leaves
        // its own as it was.
        a.SetActive(false);
        b.SetActive(false);
        Frame();
        EXPECT_FLOAT_EQ(collider.Size().x, 0);
        EXPECT_FLOAT_EQ(collider.Size().y, 0);
        EXPECT_FLOAT_EQ(group.CalcTotalHeight(), 0);
        o.Destroy();
        Frame();
    }
}

TEST_F(ListLayoutsTest, HeightProvidersMeasureTheirContent)
{
    SceneObject& measured = engine->CreateObject("Measured");
    measured.Add<BoxCollider2D>().SetSize({3, 2.5f});
    auto& custom = measured.Add<CustomLayout>();
    // Runs the component's start, which is when the height is taken; the collider therefore has
    // its size already.
    Frame();
    EXPECT_FLOAT_EQ(custom.CalcTotalHeight(), 2.5f);
    measured.Get<BoxCollider2D>()->SetSize({3, 9});
    EXPECT_FLOAT_EQ(custom.CalcTotalHeight(), 2.5f); // measured once, at start

    auto& byCollider = engine->CreateObject("ByCollider").Add<ColliderVerticalLayoutSize>();
    byCollider.content = *measured.Get<BoxCollider2D>();
    byCollider.extent = {5, 0.5f};
    // Read live from the collider, unlike the custom layout: 9 plus the extent's y of 0.5. The
    // extent's x of 5 plays no part in the height.
    EXPECT_FLOAT_EQ(byCollider.CalcTotalHeight(), 9.5f);
}

TEST_F(ListLayoutsTest, ChildrenBoundsSkipExcludedObjectsButVisitTheirChildren)
{
    SceneObject& root = engine->CreateObject("Root");
    // The rectangle starts inverted so that the first child measured replaces it. A caller has to
    // expect this huge x when there is nothing to measure.
    EXPECT_GT(LayoutUtils::MeasureChildrenBounds(root).x, 1e38f); // nothing measured: inverted
    SceneObject& a = engine->CreateObject("A", &root.GetTransform());
    a.Add<BoxCollider2D>().SetSize({2, 2});
    SceneObject& b = engine->CreateObject("B", &a.GetTransform());
    b.GetTransform().SetLocalPosition({5, 0, 0});
    b.Add<BoxCollider2D>().SetSize({2, 2});
    const Rect all = LayoutUtils::MeasureChildrenBounds(root);
    // The boxes span x -1..1 and 4..6. Together they start at -1 and are 7 wide, as the rectangle
    // holds a corner and a size.
    EXPECT_EQ(all, (Rect{-1, -1, 7, 2}));
    const Rect onlyB =
        LayoutUtils::MeasureChildrenBounds(root, [&](const SceneObject& o) { return &o == &a; });
    EXPECT_EQ(onlyB, (Rect{4, -1, 2, 2}));
    b.SetActive(false);
    // An inactive object measured by itself gives an empty rectangle, not the inverted one.
    EXPECT_EQ(LayoutUtils::MeasureBounds(b), Rect{});
}

TEST(AnchorUtilsTest, CornersAndOpposites)
{
    // Spans x 0..2 and y -1..3, which gives the corner points below. An undefined or unknown
    // anchor falls back to the centre and has no opposite.
    const Bounds box = Bounds::FromCenterSize({1, 1, 0}, {2, 4, 0});
    struct Case {
        AnchorEnum anchor;
        glm::vec3 point;
        AnchorEnum opposite;
    };
    const Case cases[] = {
        {AnchorEnum::UNDEFINED, {1, 1, 0}, AnchorEnum::UNDEFINED},
        {AnchorEnum::TOP_LEFT, {0, 3, 0}, AnchorEnum::BOTTOM_RIGHT},
        {AnchorEnum::TOP_RIGHT, {2, 3, 0}, AnchorEnum::BOTTOM_LEFT},
        {AnchorEnum::BOTTOM_LEFT, {0, -1, 0}, AnchorEnum::TOP_RIGHT},
        {AnchorEnum::BOTTOM_RIGHT, {2, -1, 0}, AnchorEnum::TOP_LEFT},
        {static_cast<AnchorEnum>(8), {1, 1, 0}, AnchorEnum::UNDEFINED},
    };
    for (const Case& c : cases) {
        ExpectVec(AnchorUtils::GetPoint(box, c.anchor), c.point);
        EXPECT_EQ(AnchorUtils::GetOpposite(c.anchor), c.opposite);
    }
}

} // namespace
} // namespace qel::test
