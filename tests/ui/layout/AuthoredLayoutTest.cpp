/*
 * Loads a screen from JSON held in memory, and builds one small object by hand, to check the
 * geometry and colours that the layout components produce. The fixture registers the UI component
 * types before anything is loaded, because the prefab names them by string. The safe area is set
 * before the objects that depend on it exist, and a frame is run where a component does its work
 * in an update.
 */
#include "ui/layout/LayoutTestSupport.h"
#include "ui/support/UiTestSupport.h"

#include "engine/fakes/MemoryAssetSource.h"
#include "ui/UiComponents.h"
#include "ui/layout/LayoutElement.h"
#include "ui/layout/ScreenAreaUI.h"
#include "ui/layout/Utilities.h"
#include "ui/lists/QelLayoutBase.h"
#include "engine/text/IStyledText.h"
#include "engine/text/ITextLayout.h"
#include "engine/views/ISpriteColour.h"
#include "engine/views/ISpriteSize.h"
#include "ui/scrolling/ScrollSupport.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class AuthoredLayoutTest : public ::testing::Test, public UiFixture {
protected:
    AuthoredLayoutTest() { RegisterUiComponents(engine->Components()); }
    // The cast to a reference throws std::bad_cast if the engine runs on another asset backend, so
    // a wrong setup fails at once.
    MemoryAssetSource& assets() { return dynamic_cast<MemoryAssetSource&>(engine->AssetBackend()); }
};

// A screen authored as data: a zone with a margin box, an element in it and a scrolled list.
TEST_F(AuthoredLayoutTest, AnAuthoredScreenIsLaidOutByItsFieldNames)
{
    // The ratio limits -100 and 100 lie far from the box's own ratio, about 9.72 / 16.42 = 0.59,
    // so the margins alone shape it.
    assets().Set("prefabs/Screen.json", R"({"name": "Screen",
        "components": [{"type": "VirtualScreen", "size": [10.8, 19.2]}],
        "children": [{"name": "Safe", "components": [{"type": "LayoutZone", "zone": "SafeViewable"}],
          "children": [{"name": "Box", "components": [{"type": "LayoutBox",
                          "margin": {"top": {"value": 10, "unit": "Percent"}, "left": {"value": 10, "unit": "PercentWidth"}},
                          "minRatio": -100, "maxRatio": 100}],
            "children": [{"name": "Badge", "components": [{"type": "LayoutElement", "strategy": "Fit",
                            "position": "TopLeft", "offset": [0.5, 0], "size": [2, 1]}]},
                         {"name": "List", "components": [
                            {"type": "BoxCollider2D", "size": [4, 1]},
                            {"type": "QelVLayout", "viewport": ".", "childScale": [1, 1], "yGap": 0.5},
                            {"type": "ScrollSupport", "scrollObject": ".", "maxScrollOffset": 0}],
                          "children": [{"name": "Row", "components": [{"type": "BoxCollider2D", "size": [4, 3]}]},
                                       {"name": "Row", "components": [{"type": "BoxCollider2D", "size": [4, 3]}]}]}]}]}]})");
    // Leaves 96 of 1920 pixels free at the top, which is 5 % or 0.96 world units. It has to
    // precede Instantiate, since a zone takes its insets when the source chain is built.
    engine->GetScreen().SetSafeArea({0, 0, 1080, 1824});
    LogCapture log;
    SceneObject* screen = engine->Instantiate("prefabs/Screen");
    ASSERT_NE(screen, nullptr);
    for (const auto& line : log.lines)
        ADD_FAILURE() << line.message; // every field and enum name was taken
    SceneObject* badge = screen->Find("Safe/Box/Badge");
    ASSERT_NE(badge, nullptr);
    const auto& e = *badge->Get<LayoutElement>();
    EXPECT_EQ(e.strategy, LayoutElement::Size::Fit);
    EXPECT_EQ(e.position, LayoutElement::Position::TopLeft);
    // Safe box 10.8 x 18.24 from y 8.64 down; the margin box: 1.08 off the left, 1.824 off the
    // top, so 9.72 wide; Fit of 2 x 1 gives 4.86.
    EXPECT_NEAR(badge->GetTransform().LocalScale().x, 4.86f, 1e-4f);
    // The authored offset is the centre of the design box, so the box is mapped through the
    // element's transform; its left and top edges must then meet the margin box.
    const Bounds world = Utilities::ToWorld(e, Bounds::FromCenterSize({0.5f, 0, 0}, {2, 1, 0}));
    EXPECT_NEAR(world.Min().x, -5.4f + 1.08f, 1e-4f);
    EXPECT_NEAR(world.Max().y, 9.6f - 0.96f - 1.824f, 1e-4f);

    SceneObject* list = screen->Find("Safe/Box/List");
    ASSERT_NE(list, nullptr);
    // The frame lets the list measure its rows: two of 3 high, each followed by a gap of 0.5, make
    // 7.
    Frame();
    EXPECT_FLOAT_EQ(list->Get<QelVLayout>()->CalcTotalHeight(), 7);
    list->Get<ScrollSupport>()->SetScroll(100);
    EXPECT_FLOAT_EQ(list->GetTransform().LocalPosition().y, 7); // no viewport provider: 0 high
}

// Keeps the size and colour written to it so that the test can read them back.
class AreaSprite final : public Component, public ISpriteView, public ISpriteColour {
public:
    void ShowSprite(const AssetPath&) override {}
    void SetDrawSize(glm::vec2 s) override { size = s; }
    Colour SpriteColour() const override { return colour; }
    void SetSpriteColour(Colour c) override { colour = c; }
    glm::vec2 size{0, 0};
    Colour colour;
};

TEST_F(AuthoredLayoutTest, TheSafeAreaDisplayShowsTheAreasSizeAtTheOrigin)
{
    // At 100 pixels per unit this is 10.8 x 17. Its centre is at pixel 950, not 960, yet the
    // object is expected at x and y 0.
    engine->GetScreen().SetSafeArea({0, 100, 1080, 1700});
    SceneObject& o = engine->CreateObject("Area");
    auto& sprite = o.Add<AreaSprite>();
    o.Add<ScreenAreaUI>();
    Frame();
    EXPECT_EQ(sprite.colour, (Colour{0, 1, 0, 1}));
    EXPECT_NEAR(sprite.size.x, 10.8f, 1e-4f);
    EXPECT_NEAR(sprite.size.y, 17, 1e-4f);
    EXPECT_EQ(o.GetTransform().Position(), glm::vec3(0, 0, 1000));
}

} // namespace
} // namespace qel::test
