/*
 * Tests a deck carousel that rolls tiles between fixed slots, and a scroller that places layers in
 * depth along a curve. The carousel fixture sets up slots and tile template under an inactive
 * root, activates it, hands over three decks and runs a frame; the tests then roll or shift,
 * advance frames and read back names, visibility and positions. Dropped tiles are watched through
 * Ref, which turns false once the object is destroyed. The scroller tests build their layers the
 * same way and check the depths against the curve itself.
 */
#include "ui/support/UiTestSupport.h"

#include "app/menu/DeckCarouselUI.h"
#include "app/menu/DeckWidgetUI.h"
#include "app/menu/GaussScroller.h"
#include "engine/scene/Transform.h"
#include "engine/tweens/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qel::test {
namespace {

// A deck carousel of five slots, 2 units apart, the wings smaller, over tiles made from an
// in-memory template; every tile is a DeckWidgetUI.
class CarouselTest : public UiFixture, public ::testing::Test {
protected:
    CarouselTest()
    {
        Use<DeckWidgetUI>("DeckWidgetUI");
        assets->Set("prefabs/Tile.json", R"({"name": "Tile", "components": [{"type": "DeckWidgetUI"}]})");
        SceneObject& root = engine->CreateObject("Carousel");
        // Kept inactive until slots, container and template are set, so the carousel does not
        // become active half configured.
        root.SetActive(false);
        carousel = &root.Add<DeckCarouselUI>();
        for (int i = 0; i < 5; ++i) {
            SceneObject& anchor = engine->CreateObject("Slot" + std::to_string(i), &root.GetTransform());
            // Slot 0 stands at (0 - 2) * 2 = -4, slot 2 at 0 and slot 4 at 4; the roll test
            // expects positions by the same formula.
            anchor.GetTransform().SetLocalPosition({(i - 2) * 2.0f, 0, 0});
            const float scale = (i == 0 || i == 4) ? 0.5f : 1.0f;
            anchor.GetTransform().SetLocalScale({scale, scale, 1});
            carousel->positions.emplace_back(anchor);
        }
        carousel->container = root;
        carousel->elementTemplate = AssetPath{"prefabs/Tile"};
        carousel->tweenTime = 0.3f;
        root.SetActive(true);
        carousel->SetData({Deck("A"), Deck("B"), Deck("C")});
        Frame();
    }
    static DeckWidgetData Deck(const char* name) { return {name, nullptr, "?", false}; }
    // Pointers in slot order, left to right. Take them afresh after a roll, which changes the tile
    // in each slot and drops one.
    std::vector<SceneObject*> Slots() const
    {
        std::vector<SceneObject*> slots;
        for (const auto& e : carousel->Elements())
            slots.push_back(e.Get());
        return slots;
    }
    // One letter per slot, hidden wings included: slot i shows deck (shift + i) mod 3, so shift 0
    // reads ABCAB.
    std::string Shown() const
    {
        std::string names;
        for (SceneObject* e : Slots())
            names += e->Get<DeckWidgetUI>()->data().name;
        return names;
    }
    std::string Visible() const
    {
        std::string mask;
        for (SceneObject* e : Slots())
            mask += e->ActiveSelf() ? '1' : '0';
        return mask;
    }
    // Plays frames for at least the given time, so Run(0.35f) outlasts a 0.3 s tween.
    void Run(float seconds)
    {
        for (float t = 0; t < seconds; t += 0.05f)
            Frame();
    }

    DeckCarouselUI* carousel = nullptr;
};

TEST_F(CarouselTest, FiveSlotsOverThreeDecksHideTheWingsAndRepeatTheDecks)
{
    ASSERT_EQ(Slots().size(), 5u);
    EXPECT_EQ(Visible(), "01110");
    EXPECT_EQ(Shown(), "ABCAB");
    EXPECT_FLOAT_EQ(Slots()[0]->GetTransform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(Slots()[3]->GetTransform().LocalPosition().x, 2.0f);
}

TEST_F(CarouselTest, ShiftIsTakenModuloTheDeckCountWithoutAnimation)
{
    struct Case {
        int shift;
        const char* shown;
    };
    // The remainder is made non-negative: -4 becomes 2, so slot 0 shows C, just as for -1, while 7
    // becomes 1 and slot 0 shows B.
    for (const Case c : {Case{-1, "CABCA"}, Case{1, "BCABC"}, Case{3, "ABCAB"}, Case{-4, "CABCA"}, Case{7, "BCABC"}}) {
        carousel->SetShift(c.shift);
        Frame();
        EXPECT_EQ(Shown(), c.shown) << "shift " << c.shift;
        EXPECT_FALSE(carousel->IsTweening());
        EXPECT_EQ(Visible(), "01110");
    }
}

TEST_F(CarouselTest, EmptyDataLeavesTheTilesAsTheyWere)
{
    carousel->SetData({});
    Frame();
    EXPECT_EQ(Shown(), "ABCAB");
}

TEST_F(CarouselTest, RollLeftSlidesTheRowAndEndsOnTheAnchors)
{
    SceneObject* leaving = Slots()[1];
    SceneObject* arriving = nullptr;
    carousel->RollLeft();
    Frame();
    // Read after the roll, when slot 3 holds the tile that was hidden in slot 4.
    arriving = Slots()[3];
    EXPECT_EQ(carousel->Shift(), 1);
    EXPECT_EQ(Shown(), "BCABC");
    EXPECT_TRUE(carousel->IsTweening());
    EXPECT_TRUE(leaving->ActiveSelf()) << "the tile that leaves is hidden only when it arrives in the wing";
    EXPECT_TRUE(arriving->ActiveSelf()) << "the former right wing shows at once";
    Run(0.35f);
    EXPECT_FALSE(carousel->IsTweening());
    EXPECT_EQ(Visible(), "01110");
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(Slots()[i]->GetTransform().LocalPosition().x, (static_cast<float>(i) - 2) * 2.0f, 1e-4f) << i;
        EXPECT_NEAR(Slots()[i]->GetTransform().LocalScale().x, (i == 0 || i == 4) ? 0.5f : 1.0f, 1e-4f) << i;
    }
    // RollRight brings it back.
    carousel->RollRight();
    Run(0.35f);
    EXPECT_EQ(carousel->Shift(), 0);
    EXPECT_EQ(Shown(), "ABCAB");
    EXPECT_EQ(Visible(), "01110");
}

TEST_F(CarouselTest, ADoubleRollDisposesTheSecondDropOnlyAfterItsAnimation)
{
    // The first roll drops the tile of slot 0. The second drops the one that began in slot 1 and
    // is by then sliding into slot 0.
    Ref<SceneObject> firstDrop(Slots()[0]);
    Ref<SceneObject> secondDrop(Slots()[1]);
    carousel->RollLeft();
    Frame(); // redraw and roll
    Frame();
    EXPECT_FALSE(firstDrop) << "the hidden wing has nothing to finish";
    Frame(); // 0.1 s of 0.3 s played
    // This tile began in slot 2 at x 0 and is heading for slot 1 at x -2. The second roll makes it
    // Slots()[0], bound for x -4, so it must go on to the left.
    const float midway = Slots()[1]->GetTransform().LocalPosition().x;
    carousel->RollLeft();
    Frame();
    EXPECT_EQ(Shown(), "CABCA");
    ASSERT_TRUE(secondDrop);
    EXPECT_TRUE(engine->GetTweens().IsTweening(*secondDrop)) << "its move into the wing goes on";
    // The restarted tile moves on from where it stood, not from its old anchor.
    EXPECT_LT(Slots()[0]->GetTransform().LocalPosition().x, midway);
    // The second drop had played 0.1 s before the second roll; the frame after that roll and these
    // two bring it to 0.25 s, still short of 0.3 s.
    Frame();
    Frame();
    EXPECT_TRUE(secondDrop) << "destroyed only after its animation";
    Run(0.4f);
    EXPECT_FALSE(secondDrop);
    EXPECT_FALSE(carousel->IsTweening());
    EXPECT_EQ(Visible(), "01110");
    EXPECT_EQ(Slots().size(), 5u);
}

TEST_F(CarouselTest, ATileDroppedMidAnimationIsDisposedWhenTheCarouselIsHidden)
{
    // The screen goes away while a dropped tile is still sliding into the wing: the carousel's
    // disposal routine stops with it, the tile must not stay behind under the container.
    Ref<SceneObject> drop(Slots()[1]);
    // It takes two rolls: the first sends the tile towards the wing, the second drops it while
    // that move is running.
    carousel->RollLeft();
    Frame();
    Frame();
    carousel->RollLeft();
    Frame();
    ASSERT_TRUE(drop);
    carousel->Owner().SetActive(false);
    Run(0.5f);
    carousel->Owner().SetActive(true);
    Run(0.5f);
    EXPECT_FALSE(drop);
    // The container is the carousel's own root, so anchors and tiles are siblings there; a tile
    // left behind would make this 11.
    EXPECT_EQ(carousel->container->GetTransform().ChildCount(), 5 + 5) << "the slot anchors and one tile per slot";
    EXPECT_EQ(Slots().size(), 5u);
}

class GaussScrollerTest : public UiFixture, public ::testing::Test {
protected:
    // Builds one layer per height and sets the depths before activation. Empty depths are worked
    // out by the scroller, and the tests read them straight after this call, so they must be ready
    // without a frame.
    GaussScroller& Make(const std::vector<float>& layerYs, std::vector<float> depths = {})
    {
        SceneObject& root = engine->CreateObject("Scroller");
        root.SetActive(false);
        GaussScroller& s = root.Add<GaussScroller>();
        for (std::size_t k = 0; k < layerYs.size(); ++k) {
            SceneObject& layer = engine->CreateObject("Layer" + std::to_string(k), &root.GetTransform());
            layer.GetTransform().SetLocalPosition({0, layerYs[k], 0});
            s.layers.emplace_back(layer);
        }
        s.layerPosition = std::move(depths);
        root.SetActive(true);
        return s;
    }
};

TEST_F(GaussScrollerTest, TheDefaultCurveStartsAtZeroAndPeaksNearTheCentre)
{
    GaussScroller& s = Make({0});
    EXPECT_FLOAT_EQ(s.GetPosition(0), 0);
    // exp(-2) is about 0.1353, so this is 1 - (0.1353 - 0.2) = 1.0647, the plain number checked
    // next.
    EXPECT_NEAR(s.GetPosition(1), 1 - (std::exp(-2.0f) - 0.2f), 1e-5f);
    EXPECT_NEAR(s.GetPosition(1), 1.0647f, 1e-4f);
}

TEST_F(GaussScrollerTest, FindXBisectsAndStopsAtTheEndWhenTheValueIsOutOfReach)
{
    // Bisection needs a function that rises over the interval, as this one does. On 0 to 1 it
    // reaches at most 1, so a target of 9 ends at the right end and -1 at the left.
    const auto square = [](float x) { return x * x; };
    EXPECT_NEAR(GaussScroller::FindX(0, 4, square, 2), std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(GaussScroller::FindX(0, 1, square, 9), 1.0f, 1e-5f);
    EXPECT_NEAR(GaussScroller::FindX(0, 1, square, -1), 0.0f, 1e-5f);
}

TEST_F(GaussScrollerTest, ComputedDepthsReproduceTheAuthoredSpacing)
{
    // Gaps of 0.1, 0.2 and 0.3 curve units at the default maxHeight of 100.
    GaussScroller& s = Make({0, 10, 30, 60});
    ASSERT_EQ(s.layerPosition.size(), 4u);
    EXPECT_FLOAT_EQ(s.layerPosition[0], 0);
    for (std::size_t k = 1; k < 4; ++k)
        EXPECT_GT(s.layerPosition[k], s.layerPosition[k - 1]) << k;
    // Before the steepest point the curve itself rises by the gap.
    EXPECT_LT(s.layerPosition[1], s.b - s.c);
    EXPECT_NEAR(s.GetPosition(s.layerPosition[1]) - s.GetPosition(0), 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(s.MaxPosition(), s.layerPosition[3]);

    // Each frame a layer stands at its depth's place on the curve, relative to the position.
    s.position = s.layerPosition[2];
    Frame();
    // A layer's height is GetPosition(depth - position) * 100: layer 2 gets GetPosition(0) = 0,
    // and layer 0 gets the curve at minus layer 2's depth.
    EXPECT_NEAR(s.layers[2]->GetTransform().LocalPosition().y, 0, 1e-3f);
    EXPECT_NEAR(s.layers[0]->GetTransform().LocalPosition().y, s.GetPosition(-s.layerPosition[2]) * 100, 1e-3f);
}

TEST_F(GaussScrollerTest, PastTheSteepestPointADepthStepIsTheWindowThatRisesByTheGap)
{
    // The first three gaps end before the steepest point (b - c = 0.5); the fourth starts past
    // it, so its step is the width of a window centred on that point over which the curve rises
    // by the gap (0.4), not a rise of the curve from the last layer.
    GaussScroller& s = Make({0, 10, 30, 60, 100});
    ASSERT_EQ(s.layerPosition.size(), 5u);
    // These two bounds make sure that the last step starts past the steepest point; otherwise the
    // comparison below would apply the wrong rule.
    ASSERT_LT(s.layerPosition[2], s.b - s.c);
    ASSERT_GE(s.layerPosition[3], s.b - s.c);
    const float w = s.layerPosition[4] - s.layerPosition[3];
    const float steep = s.b - s.c;
    EXPECT_NEAR(s.GetPosition(steep + w / 2) - s.GetPosition(steep - w / 2), 0.4f, 1e-4f);
    EXPECT_GT(std::abs(s.GetPosition(s.layerPosition[4]) - s.GetPosition(s.layerPosition[3]) - 0.4f), 1e-3f)
        << "the window rule differs from the plain rise here";
}

TEST_F(GaussScrollerTest, AuthoredDepthsAreKeptAndLayersAreFoundByAncestry)
{
    GaussScroller& s = Make({0, 50}, {0, 0.75f});
    EXPECT_FLOAT_EQ(s.GetLayerDepth(1), 0.75f);
    EXPECT_FLOAT_EQ(s.MaxPosition(), 0.75f);

    SceneObject& mission = engine->CreateObject("Mission", &s.layers[1]->GetTransform());
    mission.GetTransform().SetLocalPosition({1.5f, -2, 0});
    SceneObject& mark = engine->CreateObject("Mark", &mission.GetTransform());
    // The mark is a grandchild of layer 1, so the search has to climb past the mission. The offset
    // is measured from the layer, which here gives the mission's local position.
    EXPECT_EQ(s.GetLayer(mark.GetTransform()), 1);
    EXPECT_EQ(s.GetLayerOffset(mark.GetTransform()), glm::vec2(1.5f, -2));

    SceneObject& outside = engine->CreateObject("Outside");
    outside.GetTransform().SetLocalPosition({3, 3, 0});
    // Without a layer among its ancestors an object gets index -1 and a zero offset, not its own
    // (3, 3).
    EXPECT_EQ(s.GetLayer(outside.GetTransform()), -1);
    EXPECT_EQ(s.GetLayerOffset(outside.GetTransform()), glm::vec2(0, 0));
}

TEST_F(GaussScrollerTest, NoLayersMeansMaxPositionZero)
{
    // An empty layer list has no last depth to read, so the maximum falls back to zero, and a
    // frame must also pass without layers.
    GaussScroller& s = Make({});
    EXPECT_FLOAT_EQ(s.MaxPosition(), 0);
    Frame();
}

} // namespace
} // namespace qel::test
