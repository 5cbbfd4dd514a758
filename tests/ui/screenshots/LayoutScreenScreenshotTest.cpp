/*
 * Builds one phone-style screen from layout components and checks that it adapts to three screen
 * sizes, each with and without a strip cut off the top. The screen is always 19.2 world units
 * high, so expected positions can be worked out in units while the width varies. Building steps
 * the engine several times, because layout, scrolling and the tooltip depend on each other's
 * results. The finished frame is saved and captured, and single pixels are then compared with the
 * colours the parts were tinted with.
 */
#include "engine_sdl/support/SdlTestScene.h"
#include "ui/support/UiTestSupport.h"

#include "engine/sdl/render/SpriteRenderer.h"
#include "engine/sdl/render/TextRenderer.h"
#include "engine/views/ISpriteView.h"
#include "engine/text/ITextArea.h"
#include "engine/text/ITextStyle.h"
#include "ui/layout/LayoutBox.h"
#include "ui/layout/LayoutElement.h"
#include "ui/layout/LayoutSprite.h"
#include "ui/layout/LayoutZone.h"
#include "ui/layout/SourceComponent.h"
#include "ui/lists/QelLayoutBase.h"
#include "ui/progress/ProgressBar.h"
#include "engine/text/IStyledText.h"
#include "engine/text/ITextLayout.h"
#include "engine/views/ISpriteColour.h"
#include "engine/views/ISpriteSize.h"
#include "ui/progress/Tooltip.h"
#include "ui/scrolling/ScrollSupport.h"
#include "ui/scrolling/ViewportProvider.h"

#include <gtest/gtest.h>

#include <string>

namespace qel::test {
namespace {

// The parts are tinted with these values and looked up by them later, so they must stay further
// apart than the tolerance of 12 used in the checks.
constexpr Rgba Backdrop{30, 34, 48, 255};
constexpr Rgba Gold{230, 180, 40, 255};
constexpr Rgba Row{60, 120, 200, 255};
constexpr Rgba Coin{240, 120, 60, 255};

struct ScreenCase {
    const char* name;
    glm::ivec2 size;
    // When set, the top 5 % of the screen lies outside the safe area, which is 0.96 of the 19.2
    // units.
    bool topInset;
};

// One authored screen: a full-screen backdrop; in the safe zone a header with a progress bar,
// a scrolled list of rows in a margin box below it and a control with its tooltip open. Shot at
// two phone sizes and a 16:9 window, each with and without a top inset of 5 % of the screen.
class LayoutScreenScreenshotTest : public SdlTestScene, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override
    {
        const ScreenCase& c = GetParam();
        auto context = std::make_unique<GameContext>();
        context->Add<IGameInput>(input);
        GameContext::SetInstance(std::move(context));
        // 19.2 world units high on every screen.
        Open(c.size, static_cast<float>(c.size.y) / 19.2f);
        engine->CreateObject("Taps").Add<TapController>();
        if (c.topInset)
            engine->GetScreen().SetSafeArea(
                {0, 0, static_cast<float>(c.size.x), static_cast<float>(c.size.y) * 0.95f});
    }
    void TearDown() override
    {
        // Components are torn down while the context still exists, and only then is the context
        // cleared for the next test.
        engine.reset();
        GameContext::SetInstance(nullptr);
    }

    SpriteRenderer& Tinted(SceneObject& o, Rgba colour, glm::vec2 size)
    {
        auto& s = o.Add<SpriteRenderer>();
        // A white sprite takes on exactly the tint it is multiplied by, so the shot can be
        // compared with the same Rgba constant.
        s.SetSprite(WhiteSprite());
        s.SetColor({colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1});
        s.SetDrawSize(size);
        return s;
    }
    TextRenderer& Label(SceneObject& o, std::string text, float size = 0.4f)
    {
        auto& t = o.Add<TextRenderer>();
        t.Block().SetFont(AssetPath{"Fonts/DejaVuSans"});
        t.Block().SetFontSize(size);
        t.SetText(std::move(text));
        // Places text above row sprites, which keep their default order. Labels on the bar and the
        // tooltip raise it further.
        t.SetSortingOrder(1);
        return t;
    }
    // A child configured while inactive, so its layout chain is built with its fields.
    template <class F>
    SceneObject& Laid(const char* name, Transform* parent, F&& configure)
    {
        SceneObject& o = engine->CreateObject(name, parent);
        o.SetActive(false);
        // Called at once and only here, so the callers' lambdas may safely capture locals by
        // reference.
        configure(o);
        o.SetActive(true);
        return o;
    }

    void BuildScreen()
    {
        SceneObject& screen = engine->CreateObject("Screen");
        screen.Add<VirtualScreen>().size = {10.8f, 19.2f};
        Laid("Backdrop", &screen.GetTransform(), [&](SceneObject& o) {
            // The size of 1 by 1 is only a start. LayoutSprite has to stretch it over the screen,
            // which the check in the bottom left corner relies on.
            Tinted(o, Backdrop, {1, 1}).SetSortingOrder(-10);
            o.Add<LayoutSprite>();
        });
        SceneObject& safe = Laid("Safe", &screen.GetTransform(), [&](SceneObject& o) {
            o.Add<LayoutZone>().zone = LayoutZone::Zone::SafeViewable;
        });

        header = &Laid("Header", &safe.GetTransform(), [&](SceneObject& o) {
            auto& e = o.Add<LayoutElement>();
            e.position = LayoutElement::Position::Top;
            e.size = {10.8f, 1.6f};
            // Above the rows that scroll up under it.
            Tinted(engine->CreateObject("Plate", &o.GetTransform()), Gold, {10.8f, 1.6f}).SetSortingOrder(3);
        });
        SceneObject& barObject = engine->CreateObject("Bar", &header->GetTransform());
        barObject.GetTransform().SetLocalPosition({0, 0, -0.1f});
        auto& bar = barObject.Add<ProgressBar>();
        bar.background = engine->CreateObject("Back", &barObject.GetTransform());
        bar.background->Add<SpriteRenderer>().SetSprite(AssetPath{"UI/bar_back"});
        bar.background->Get<SpriteRenderer>()->SetSortingOrder(4);
        bar.fill = engine->CreateObject("Fill", &barObject.GetTransform());
        bar.fill->Add<SpriteRenderer>().SetSprite(AssetPath{"UI/bar_fill"});
        bar.fill->Get<SpriteRenderer>()->SetSortingOrder(5);
        bar.text = engine->CreateObject("Label", &barObject.GetTransform());
        Label(*bar.text, "", 0.45f).SetSortingOrder(6);
        bar.SetDimensions({7, 0.8f});
        bar.SetValue(0.62f);

        // The list fills a margin box below the header: 12 % off the top, 20 % off the bottom.
        SceneObject& listBox = Laid("ListBox", &safe.GetTransform(), [&](SceneObject& o) {
            // The margins are percentages of the safe zone, so the list moves with the inset: its
            // top is 2.304 units below the safe top without one and about 2.189 with it.
            o.Add<LayoutBox>().margin = BoxDistance(12, 0, 20, 0);
        });
        list = &Laid("List", &listBox.GetTransform(), [&](SceneObject& o) {
            auto& e = o.Add<LayoutElement>();
            e.position = LayoutElement::Position::Top;
            e.size = {8, 10};
            // The offset tells where the element's box lies relative to its object. The box is 10
            // high, so a centre 5 below the origin puts the origin on the top edge, where the
            // scrolled content starts.
            e.offset = {0, -5};
            o.Add<BoxCollider2D>().SetSize({8, 10});
            o.GetTransform().SetLocalPosition({0, 0, 0});
        });
        // Shifts the collider by the same 5 units, so that it covers the element's box. The search
        // runs before Content exists with a collider of its own, so it can only find the list's.
        list->GetInChildren<BoxCollider2D>()->SetOffset({0, -5});
        auto& scroll = list->Add<ScrollSupport>();
        SceneObject& viewport = engine->CreateObject("Viewport", &list->GetTransform());
        // Equal to the list's height of 10, so the viewport and the box agree.
        viewport.Add<ViewportProvider>()._yGap = 10;
        SceneObject& content = engine->CreateObject("Content", &list->GetTransform());
        // Half the list's width of 8, which puts the content's origin on the left edge.
        content.GetTransform().SetLocalPosition({-4, 0, 0});
        content.Add<BoxCollider2D>().SetSize({8, 1});
        auto& rows = content.Add<QelVLayout>();
        rows.viewport = content;
        // With rows 1.3 high this gives a pitch of 1.6, the figure the test uses to find the third
        // row.
        rows.yGap = 0.3f;
        // Nine rows take 9 x 1.3 + 8 x 0.3 = 14.1 units, 4.1 more than the view holds, so the
        // scroll of 2.5 stays within range.
        for (int i = 1; i <= 9; ++i) {
            SceneObject& row = engine->CreateObject("Row", &content.GetTransform());
            Tinted(row, Row, {7.6f, 1.3f});
            Label(engine->CreateObject("Text", &row.GetTransform()), "Row " + std::to_string(i));
        }
        scroll.scrollObject = content;
        // Gives the layout a frame to stack the rows before the scroll position is set on them.
        engine->Step(1.0f / 60);
        scroll.SetScroll(2.5f);

        control = &Laid("Control", &safe.GetTransform(), [&](SceneObject& o) {
            auto& e = o.Add<LayoutElement>();
            e.position = LayoutElement::Position::BottomLeft;
            e.size = {1.2f, 1.2f};
            Tinted(o, Coin, {0.8f, 0.8f});
        });
        control->Get<LayoutElement>()->offset = {0, 0};
        SceneObject& tip = engine->CreateObject("Tooltip");
        // Kept inactive until the background and text are assigned, so the tooltip wakes up with
        // its parts in place.
        tip.SetActive(false);
        auto& tooltip = tip.Add<TooltipUI>();
        tooltip._background = engine->CreateObject("Background", &tip.GetTransform());
        tooltip._background->Add<SpriteRenderer>().SetSprite(AssetPath{"UI/tooltip"});
        tooltip._background->Get<SpriteRenderer>()->SetDrawSize({5.6f, 1});
        tooltip._background->Get<SpriteRenderer>()->SetSortingOrder(8);
        tooltip._text = engine->CreateObject("Text", &tip.GetTransform());
        Label(*tooltip._text, "", 0.38f).SetSortingOrder(9);
        tip.SetActive(true);
        // A frame passes before the control's position is read, because the anchor is computed
        // from where the layout has put it.
        engine->Step(1.0f / 60);
        const glm::vec3 c = control->GetTransform().Position();
        // The control is 1.2 wide and high, so adding 0.6 to its centre gives its top right
        // corner, and the tooltip's bottom left corner is pinned there.
        tooltip.Show({c.x + 0.6f, c.y + 0.6f, 0}, AnchorEnum::BOTTOM_LEFT, "Coins buy cards in the shop");
        tooltipObject = &tip;
        // A few frames let the tooltip apply its text and position before the picture is taken.
        for (int i = 0; i < 3; ++i)
            engine->Step(1.0f / 60);
    }

    // Worked out from the camera and the 5 % figure instead of being read back from the engine, so
    // a wrong safe area cannot confirm itself.
    float SafeTop() const
    {
        const float top = camera->ViewportToWorldPoint({0, 1, 0}).y;
        return GetParam().topInset ? top - 19.2f * 0.05f : top;
    }

    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    SceneObject* header = nullptr;
    SceneObject* list = nullptr;
    SceneObject* control = nullptr;
    SceneObject* tooltipObject = nullptr;
};

TEST_P(LayoutScreenScreenshotTest, OneScreenAdaptsToTheScreenAndItsSafeArea)
{
    BuildScreen();
    const auto file = std::filesystem::path("screenshots") / "ui" / (std::string("layout_") + GetParam().name + ".png");
    // BuildScreen has to be finished here, as the picture shows only what the last step left in
    // place.
    ASSERT_TRUE(SaveScreenshot(*engine, *platform.renderer, file));
    frame = platform.renderer->Capture();
    ASSERT_TRUE(frame);

    const float top = SafeTop();
    const float left = camera->ViewportToWorldPoint({0, 0, 0}).x;
    const float bottom = camera->ViewportToWorldPoint({0, 0, 0}).y;
    // The header hangs from the safe top; the inset above it shows the backdrop.
    EXPECT_TRUE(Near(At({-5, top - 0.1f, 0}), Gold, 12)) << "header below the safe top";
    EXPECT_TRUE(Near(At({-5, top - 1.5f, 0}), Gold, 12));
    EXPECT_TRUE(Near(At({-5, top - 1.7f, 0}), Backdrop, 12)) << "the header is 1.6 high";
    if (GetParam().topInset) {
        // 0.4 above the safe top falls inside the strip, which is 0.96 high.
        EXPECT_TRUE(Near(At({-5, top + 0.4f, 0}), Backdrop, 12)) << "nothing in the inset";
    }
    // The backdrop covers the whole screen, corners included.
    EXPECT_TRUE(Near(At({left + 0.05f, bottom + 0.05f, 0}), Backdrop, 12));

    // The list's top sits 12 % of the safe height below the safe top; scrolled by 2.5 its first
    // row (1.3 high, rows 1.6 apart) begins 2.5 above that line.
    const float safeHeight = top - bottom;
    const float listTop = top - safeHeight * 0.12f;
    EXPECT_NEAR(list->GetTransform().Position().y, listTop, 1e-3f);
    // Two pitches and half a row below the scrolled start, which comes to 1.35 below the list's
    // top.
    const float rowThreeCentre = listTop + 2.5f - 1.6f * 2 - 0.65f;
    EXPECT_TRUE(Near(At({-3.5f, rowThreeCentre, 0}), Row, 12)) << "third row";
    // Half a row of 0.65 plus half a gap of 0.15 makes 0.8, the middle of the gap.
    EXPECT_TRUE(Near(At({-3.5f, rowThreeCentre + 0.8f, 0}), Backdrop, 12)) << "gap above the third row";

    // The tooltip opens up and to the right of the coin in the bottom-left corner.
    const glm::vec3 coin = control->GetTransform().Position();
    // A control 1.2 wide set flush into the corner has its centre 0.6 from both edges.
    EXPECT_NEAR(coin.x, left + 0.6f, 1e-3f);
    EXPECT_NEAR(coin.y, bottom + 0.6f, 1e-3f);
    EXPECT_TRUE(Near(At({coin.x, coin.y, 0}), Coin, 12));
    // Its text (white) lies right of and above the coin's top-right corner.
    const glm::vec3 corner = camera->WorldToScreenPoint({coin.x + 0.6f, coin.y + 0.6f, 0});
    const float ppu = static_cast<float>(GetParam().size.y) / 19.2f;
    int textPixels = 0, outside = 0;
    // The scan reaches one unit left of, below and above the corner and six units to the right,
    // enough for the 5.6 by 1 tooltip. The corner is 1.2 units from both screen edges, so the scan
    // stays inside the frame.
    for (int y = static_cast<int>(corner.y) - static_cast<int>(ppu); y < static_cast<int>(corner.y + ppu); ++y)
        for (int x = static_cast<int>(corner.x) - static_cast<int>(ppu); x < static_cast<int>(corner.x + 6 * ppu); ++x) {
            const Rgba p = AtScreen(x, y);
            // Requiring all three channels above 200 picks out white text, since the backdrop,
            // coin, gold and row colours each have at least one channel of 200 or less.
            if (p.r > 200 && p.g > 200 && p.b > 200)
                ++(x >= static_cast<int>(corner.x) && y >= static_cast<int>(corner.y) ? textPixels : outside);
        }
    EXPECT_GT(textPixels, 200) << "the tooltip's text";
    // Integer division sets the limit: 1000 text pixels allow at most 19 outside.
    EXPECT_LT(outside, textPixels / 50) << "nothing of it left of or below the corner (the frame's edge may touch it)";
}

// The parameter name becomes both the test's name and part of the screenshot's file name, so it
// has to be unique and free of characters that either would reject.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutScreenScreenshotTest,
                         ::testing::Values(ScreenCase{"1080x1920", {1080, 1920}, false},
                                           ScreenCase{"1080x1920_inset", {1080, 1920}, true},
                                           ScreenCase{"1440x2560", {1440, 2560}, false},
                                           ScreenCase{"1440x2560_inset", {1440, 2560}, true},
                                           ScreenCase{"1280x720", {1280, 720}, false},
                                           ScreenCase{"1280x720_inset", {1280, 720}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qel::test
