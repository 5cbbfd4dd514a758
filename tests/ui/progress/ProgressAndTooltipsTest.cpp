/*
 * Checks the progress bar, the loading bar that feeds it, the text panel that hides when empty,
 * and the tooltip of a control. Fake views record what the components draw, so sizes, positions
 * and texts are compared as plain values. Setters store values and the drawing follows in a frame,
 * which is why most checks come after Frame. The tooltip tests use a text that needs a frame for
 * its layout, so they can see the tooltip both before and after it is placed.
 */
#include "ui/support/FakeViews.h"
#include "ui/support/UiTestSupport.h"

#include "engine/fakes/MemoryAssetSource.h"
#include "engine/text/ITextStyle.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/progress/ProgressBar.h"
#include "ui/progress/TextPanelUI.h"
#include "engine/text/IStyledText.h"
#include "engine/text/ITextLayout.h"
#include "engine/views/ISpriteColour.h"
#include "engine/views/ISpriteSize.h"
#include "ui/progress/Tooltip.h"
#include "ui/restrictions/TapControllerRestrictions.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// A tooltip text: one world unit per character wide, one high, centred on its object; it lays
// out only once `ready` (the frame after its text was set, as a real text does when drawn).
class TooltipText final : public Component, public ITextComponent, public ITextStyle, public ITextLayout {
public:
    const std::string& Text() const override { return _text; }
    void SetText(std::string value) override { _text = std::move(value); }
    void SetTextColour(Colour c) override { colour = c; }
    // The size depends on the text alone and is available before the layout, unlike the character
    // count.
    glm::vec2 PreferredTextSize() override { return {static_cast<float>(_text.size()), 1}; }
    // Puts the text back to waiting, and the next OnFrame makes it ready again.
    void ClearLayout() override { ready = false; }
    // A count of zero is how a reader learns that the layout is not there yet.
    std::int32_t CharacterCount() override { return ready ? static_cast<std::int32_t>(_text.size()) : 0; }
    Bounds TextBounds() const override { return Bounds::FromCenterSize({0, 0, 0}, {static_cast<float>(_text.size()), 1, 0}); }
    Colour TextColour() const override { return colour; }
    Colour colour{0.2f, 0.4f, 0.6f, 1};
    bool ready = false;

protected:
    void OnFrame() override { ready = true; }

private:
    std::string _text;
};

class TooltipBackground final : public Component, public ISpriteView, public ISpriteSize {
public:
    void ShowSprite(const AssetPath&) override {}
    void SetDrawSize(glm::vec2 value) override { size = value; }
    glm::vec2 DrawSize() const override { return size; }
    // Starts at 6 by 1, the size the opening test still finds after the tooltip is placed.
    glm::vec2 size{6, 1};
};

class ProgressBarTest : public ::testing::Test, public UiFixture {
protected:
    // Wires a bar by hand, since no template fills its fields. The three parts are children of the
    // bar, so FillX reads an offset relative to it.
    ProgressBar& MakeBar()
    {
        SceneObject& o = engine->CreateObject("Bar");
        auto& bar = o.Add<ProgressBar>();
        bar.background = engine->CreateObject("Background", &o.GetTransform());
        bar.background->Add<FakeSprite>();
        bar.fill = engine->CreateObject("Fill", &o.GetTransform());
        bar.fill->Add<FakeSprite>();
        bar.text = engine->CreateObject("Label", &o.GetTransform());
        bar.text->Add<FakeLabel>();
        return bar;
    }
    static const std::string& Label(const ProgressBar& bar) { return bar.text->Get<FakeLabel>()->Text(); }
    static glm::vec2 FillSize(const ProgressBar& bar) { return bar.fill->Get<FakeSprite>()->size; }
    static float FillX(const ProgressBar& bar) { return bar.fill->GetTransform().LocalPosition().x; }
};

TEST_F(ProgressBarTest, LabelsAndFillFollowTheValues)
{
    struct Case {
        ProgressBar::TextModes mode;
        float value, maximum;
        const char* label;
        float fillWidth;
    };
    using M = ProgressBar::TextModes;
    // Percent cuts off the fraction: 0.999 of 1 gives 99% and not 100%, while the fill still uses
    // the exact ratio. For 0.5 of 2 the width is 4.8 * 0.25 = 1.2.
    const Case cases[] = {
        {M::Percent, 0.33f, 1, "33%", 4.8f * 0.33f},
        {M::Percent, 0.999f, 1, "99%", 4.8f * 0.999f},
        {M::Percent, 1, 1, "100%", 4.8f},
        {M::Percent, 0, 1, "0%", 0},
        {M::Value, 0.5f, 2, "0.5/2", 1.2f},
        {M::Custom, 3, 4, "three of four", 3.6f},
    };
    ProgressBar& bar = MakeBar();
    bar.Text = "three of four";
    for (const Case& c : cases) {
        // The maximum goes first because SetValue clamps to the current one. In the last row, a
        // value of 3 set under the earlier maximum of 2 would be stored as 2.
        bar.SetMaximum(c.maximum);
        bar.SetValue(c.value);
        bar.SetTextMode(c.mode);
        Frame();
        EXPECT_EQ(Label(bar), c.label);
        EXPECT_NEAR(FillSize(bar).x, c.fillWidth, 1e-5f) << c.label;
        // The fill is centred on its position, so a shorter fill moves left to keep its left edge
        // at -2.4. At width 1.2 the offset is -(4.8 - 1.2) / 2 = -1.8.
        EXPECT_NEAR(FillX(bar), -(4.8f - c.fillWidth) / 2, 1e-5f) << c.label;
        EXPECT_EQ(bar.background->Get<FakeSprite>()->size, glm::vec2(4.8f, 1.2f));
        EXPECT_EQ(bar.text->Get<FakeLabel>()->area, glm::vec2(4.8f, 1.2f));
    }
    bar.SetTextMode(M::None);
    Frame();
    // The mode None switches the label object off instead of emptying it, so going back to another
    // mode has to switch it on again.
    EXPECT_FALSE(bar.text->ActiveSelf());
    bar.SetTextMode(M::Percent);
    Frame();
    EXPECT_TRUE(bar.text->ActiveSelf());
}

TEST_F(ProgressBarTest, StoredValuesKeepTheirRulesWhileTheDrawnFillStaysInTheBar)
{
    ProgressBar& bar = MakeBar();
    // Draws the bar once with its default values; the 33% checked below comes from this frame.
    Frame();
    // Zero and negative maxima are ignored, which keeps the division by the maximum valid.
    bar.SetMaximum(0);
    bar.SetMaximum(-5);
    EXPECT_FLOAT_EQ(bar.Maximum(), 1);
    // Above the maximum the value is clamped as it is stored, so 2 becomes 1.
    bar.SetValue(2);
    EXPECT_FLOAT_EQ(bar.Value(), 1);
    EXPECT_TRUE(bar.isOutdated);
    EXPECT_EQ(Label(bar), "33%"); // redrawn only at the next frame
    Frame();
    EXPECT_EQ(Label(bar), "100%");

    bar.SetMaximum(0.5f); // does not re-clamp the value
    Frame();
    EXPECT_FLOAT_EQ(bar.Value(), 1);
    // The label uses the unclamped ratio 1 / 0.5, while the fill stops at the full width of 4.8
    // with no offset.
    EXPECT_EQ(Label(bar), "200%");
    EXPECT_FLOAT_EQ(FillSize(bar).x, 4.8f);
    EXPECT_FLOAT_EQ(FillX(bar), 0);

    // There is no lower clamp on the stored value: -0.25 / 0.5 is shown as -50%. The fill is
    // empty, and its offset is -(4.8 - 0) / 2 = -2.4.
    bar.SetValue(-0.25f);
    Frame();
    EXPECT_FLOAT_EQ(bar.Value(), -0.25f);
    EXPECT_EQ(Label(bar), "-50%");
    EXPECT_FLOAT_EQ(FillSize(bar).x, 0);
    EXPECT_FLOAT_EQ(FillX(bar), -2.4f);
}

// A progress source with open fields, so a test can change the numbers while the loading bar holds
// the same object.
class Progress final : public AsyncOpResult::IProgressInfo {
public:
    std::string name, text;
    float current = 0, max = 0;
    std::string GetProgressName() const override { return name; }
    std::string GetProgressString() const override { return text; }
    float GetCurrent() const override { return current; }
    float GetMax() const override { return max; }
};

TEST_F(ProgressBarTest, ALoadingBarShowsItsProgress)
{
    ProgressBar& bar = MakeBar();
    SceneObject& o = engine->CreateObject("Loading");
    auto& loading = o.Add<LoadingProgressBar>();
    loading.progressBar = bar;
    // The loading object doubles as the place for the name, which is why it gets a label of its
    // own below.
    loading.progressName = o;
    o.Add<FakeLabel>();
    auto progress = std::make_shared<Progress>();
    progress->name = "Cards";
    progress->current = 3;
    progress->max = 4;
    loading.Progress = progress;
    Frame();
    // The bar may already have drawn in the frame in which the new values reach it, so a second
    // frame lets it redraw.
    Frame();
    EXPECT_EQ(o.Get<FakeLabel>()->Text(), "Cards");
    EXPECT_EQ(Label(bar), "75%");
    progress->max = 0; // ignored: the old maximum stays
    progress->current = 2;
    progress->text = "2 of 4 files";
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(bar.Maximum(), 4);
    // A progress string that is not empty moves the bar to Custom mode and replaces the
    // percentage, which would have been 50% for 2 of 4.
    EXPECT_EQ(bar.TextMode(), ProgressBar::TextModes::Custom);
    EXPECT_EQ(Label(bar), "2 of 4 files");
}

TEST_F(ProgressBarTest, ATextPanelHidesWhileItsTextIsEmpty)
{
    for (bool always : {false, true}) {
        SceneObject& o = engine->CreateObject("Panel");
        // The object stays inactive until alwaysEnabled is set, because the panel decides on its
        // visibility when it is activated.
        o.SetActive(false);
        engine->CreateObject("Field", &o.GetTransform()).Add<FakeLabel>();
        auto& panel = o.Add<TextPanelUI>();
        panel.alwaysEnabled = always;
        o.SetActive(true);
        // On activation the text is still empty, so the panel switches its own object off unless
        // it is always enabled.
        EXPECT_EQ(o.ActiveSelf(), always);
        // SetText must work on a switched-off panel, as it is the call that brings the panel back.
        panel.SetText("Hello");
        EXPECT_TRUE(o.ActiveSelf());
        EXPECT_EQ(o.GetTransform().GetChild(0)->Owner().Get<FakeLabel>()->Text(), "Hello");
        panel.SetText("");
        EXPECT_EQ(o.ActiveSelf(), always);
        EXPECT_EQ(o.GetTransform().GetChild(0)->Owner().Get<FakeLabel>()->Text(), "");
    }
}

class TooltipTest : public ::testing::Test, public UiFixture {
protected:
    TooltipTest()
    {
        // The JSON templates name components by type, so these types have to be registered before
        // a tooltip is created.
        engine->Components().Register<TooltipUI>();
        engine->Components().Register<TooltipText>();
        engine->Components().Register<TooltipBackground>();
        assets().Set("prefabs/Tooltip.json", R"({"name": "Tooltip",
            "components": [{"type": "TooltipUI", "text": "Text", "background": "Background"}],
            "children": [{"name": "Text", "components": [{"type": "TooltipText"}]},
                         {"name": "Background", "components": [{"type": "TooltipBackground"}]}]})");
        assets().Set("prefabs/Plain.json", R"({"name": "Plain"})");
        engine->CreateObject("Restrictions").Add<TapControllerRestrictions>();
        info = &engine->CreateObject("GameInfo").Add<UIGameInfo>();
        info->tooltipTemplate = {"prefabs/Tooltip"};
        SceneObject& o = engine->CreateObject("Control");
        // With a box of 2 by 2 around (2, 3), the control spans 1 to 3 in x and 2 to 4 in y, so
        // its top-right corner is (3, 4).
        o.GetTransform().SetPosition({2, 3, 0});
        o.Add<BoxCollider2D>().SetSize({2, 2});
        control = &o.Add<ComponentWithTooltip>();
        control->anchor = AnchorEnum::TOP_RIGHT;
        control->text = "Tooltip.Test";
    }
    MemoryAssetSource& assets() { return dynamic_cast<MemoryAssetSource&>(engine->AssetBackend()); }
    UIGameInfo* info = nullptr;
    ComponentWithTooltip* control = nullptr;
};

TEST_F(TooltipTest, OpensAtTheAnchorCornerOnceItsTextIsLaidOut)
{
    // The provider receives the resolved text and returns the final one. The resolved text is
    // empty here, so just the provider's own part remains.
    control->AssignTextProvider([](const std::string& s) { return s + "Gold: 12"; });
    Tap(Screen({2, 3}));
    TooltipUI* tooltip = control->Current();
    ASSERT_NE(tooltip, nullptr);
    const SceneObject& text = *tooltip->_text;
    EXPECT_EQ(text.Get<TooltipText>()->Text(), "Gold: 12"); // the key has no text
    // Until the layout is known the text is fully transparent and the background is off, so the
    // tooltip is never seen in the wrong place.
    EXPECT_EQ(text.Get<TooltipText>()->colour, (Colour{0, 0, 0, 0}));
    EXPECT_FALSE(tooltip->_background->ActiveSelf());
    Frame();
    // The text becomes ready during a frame, so a tooltip updated before it in that frame sees the
    // layout one frame later.
    Frame();
    // The text's bottom-left corner on the collider's top-right corner (3, 4).
    const glm::vec3 p = tooltip->GetTransform().Position();
    // "Gold: 12" has 8 characters, so the text is 8 wide and 1 high around its centre. With its
    // bottom-left corner at (3, 4), the centre lies at (7, 4.5).
    EXPECT_FLOAT_EQ(p.x - 4, 3);
    EXPECT_FLOAT_EQ(p.y - 0.5f, 4);
    EXPECT_TRUE(tooltip->_background->ActiveSelf());
    EXPECT_EQ(tooltip->_background->Get<TooltipBackground>()->size, glm::vec2(6, 1));
    // The text's own colour, hidden at first, has to be restored exactly.
    EXPECT_EQ(text.Get<TooltipText>()->colour, (Colour{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(TooltipTest, TheNextPressClosesItAndAClickOnTheControlOpensANewOne)
{
    Tap(Screen({2, 3}));
    // The Ref turns false once the tooltip is destroyed, so it can be checked where a plain
    // pointer would dangle.
    Ref<TooltipUI> first = control->Current();
    ASSERT_TRUE(first);
    Tap(Screen({-4, -6})); // anywhere
    EXPECT_FALSE(first);
    EXPECT_EQ(control->Current(), nullptr);

    Tap(Screen({2, 3}));
    Ref<TooltipUI> second = control->Current();
    ASSERT_TRUE(second);
    Tap(Screen({2, 3})); // the press closes it, the click at the release opens another
    EXPECT_FALSE(second);
    Ref<TooltipUI> third = control->Current();
    ASSERT_TRUE(third);
    // Disabling the control must take its tooltip along, since the control can no longer look
    // after it.
    control->SetEnabled(false);
    Frame();
    EXPECT_FALSE(third);
}

TEST_F(TooltipTest, ATemplateWithoutATooltipShowsNothing)
{
    info->tooltipTemplate = {"prefabs/Plain"};
    control->Show();
    // The plain template has no TooltipUI, so the control must not report a tooltip.
    EXPECT_EQ(control->Current(), nullptr);
    Frame();
    info->tooltipTemplate = {"prefabs/Tooltip"};
    // The failed attempt leaves nothing behind that would stop a later Show with a proper
    // template.
    control->Show();
    EXPECT_NE(control->Current(), nullptr);
}

} // namespace
} // namespace qel::test
