/*
 * Renders a sheet of buttons, check boxes and radio buttons, saves it as an image and checks it by
 * counting pixels of known colours. The fixture's helpers build the controls from plain scene
 * objects and sprites. A scripted pointer then holds one button down, and the frame is captured
 * while it is held. The pixel helpers read that captured frame, so it has to be taken before any
 * of them is called. World positions turn into pixels at 100 per unit, which makes the visible
 * area 12 by 9 units.
 */
#include "engine_sdl/support/SdlTestScene.h"
#include "ui/support/UiTestSupport.h"

#include "engine/sdl/render/SpriteRenderer.h"
#include "engine/sdl/render/TextRenderer.h"
#include "ui/controls/Button.h"
#include "engine/views/ISpriteView.h"
#include "engine/text/ITextArea.h"
#include "ui/controls/RadioSelection.h"
#include "ui/controls/ToggleButton.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qel::test {
namespace {

// Reference colours for the icons, the badges and the toggle marks. They have to stay close to the
// colours in the UI images, or the counts below drop to zero.
constexpr Rgba Gold{250, 200, 40, 255};
constexpr Rgba Red{230, 40, 40, 255};
constexpr Rgba Green{40, 160, 70, 255};

// A sheet of kit controls on a 1200 x 900 screen at 100 pixels per unit: buttons in their three
// states, the four icon modes with badges, check boxes and a radio group.
class KitControlsScreenshotTest : public SdlTestScene {
protected:
    void SetUp() override
    {
        // The context with the scripted input is installed before the scene opens and the tap
        // controller is added, so both start with the input in place.
        auto context = std::make_unique<GameContext>();
        context->Add<IGameInput>(input);
        GameContext::SetInstance(std::move(context));
        Open({1200, 900}, 100);
        camera->SetClearColour({0.12f, 0.13f, 0.16f, 1});
        engine->CreateObject("Taps").Add<TapController>();
    }
    void TearDown() override
    {
        // The engine goes first, while the context its components may use still exists. Clearing
        // the instance afterwards keeps this test's input from leaking into the next one.
        engine.reset();
        GameContext::SetInstance(nullptr);
    }

    SpriteRenderer& Sprite(SceneObject& o, const char* path, glm::vec2 size)
    {
        auto& s = o.Add<SpriteRenderer>();
        s.SetSprite(AssetPath{path});
        s.SetDrawMode(SpriteDrawMode::Sliced);
        s.SetSize(size);
        return s;
    }
    TextRenderer& Label(SceneObject& o, std::string text, float size = 0.3f)
    {
        auto& t = o.Add<TextRenderer>();
        t.Block().SetFont(AssetPath{"Fonts/DejaVuSans"});
        t.Block().SetFontSize(size);
        t.SetText(std::move(text));
        return t;
    }
    void Caption(const char* text, glm::vec2 at)
    {
        SceneObject& o = engine->CreateObject(text);
        o.GetTransform().SetPosition({at.x, at.y, 0});
        Label(o, text, 0.32f).Block().SetColor({0.8f, 0.82f, 0.9f, 1});
    }
    // Builds a button whose own object carries the background sprite and the collider, with the
    // icon, label and badge as children. The parts are assigned before the setters run, so that
    // the size, mode, icon and badge settings find them in place.
    Button& MakeButton(const char* name, glm::vec2 at, glm::vec2 dimensions, Button::IconTextModes mode)
    {
        SceneObject& o = engine->CreateObject(name);
        o.GetTransform().SetPosition({at.x, at.y, 0});
        BoxCollider2D& collider = o.Add<BoxCollider2D>();
        o.Add<SpriteRenderer>();
        Button& b = o.Add<Button>();
        b.normalSprite = {"UI/button"};
        b.downSprite = {"UI/button_down"};
        b.disabledSprite = {"UI/button_disabled"};
        b.background = o;
        b.collider2d = collider;
        SceneObject& icon = engine->CreateObject("Icon", &o.GetTransform());
        icon.Add<SpriteRenderer>();
        b.iconSpriteRenderer = icon;
        SceneObject& label = engine->CreateObject("Label", &o.GetTransform());
        Label(label, name);
        b.text = label;
        SceneObject& badge = engine->CreateObject("Badge", &o.GetTransform());
        Sprite(badge, "UI/badge", {0.36f, 0.36f});
        b.notification = badge;
        b.SetDimensions(dimensions);
        b.SetIconTextMode(mode);
        b.SetIcon({"UI/icon_coin"});
        b.SetIconSize({0.5f, 0.5f});
        // Switched on for each button, including the one disabled later, which makes the absence
        // of a badge there an effect of the state.
        b.SetShowNotification(true);
        return b;
    }
    ToggleButton& AddToggle(ToggleButton& toggle, const char* checkSprite, glm::vec2 checkSize)
    {
        // The toggle is handed no reference to its mark, only a child object, so the child has to
        // exist before Initialize is called.
        SceneObject& check = engine->CreateObject("Check", &toggle.GetTransform());
        Sprite(check, checkSprite, checkSize);
        toggle.Initialize();
        return toggle;
    }
    CheckBox& MakeCheckBox(const char* name, glm::vec2 at)
    {
        SceneObject& o = engine->CreateObject(name);
        o.GetTransform().SetPosition({at.x, at.y, 0});
        Sprite(o, "UI/check_box", {0.6f, 0.6f});
        o.Add<BoxCollider2D>().SetSize({0.6f, 0.6f});
        SceneObject& label = engine->CreateObject("Label", &o.GetTransform());
        label.GetTransform().SetLocalPosition({0.5f, 0, 0});
        Label(label, name).Block().SetAlignment(TextAlignment::Left);
        // The downcast is sound because AddToggle returns the very reference it was given, here
        // the CheckBox just added.
        return static_cast<CheckBox&>(AddToggle(o.Add<CheckBox>(), "UI/check_mark", {0.5f, 0.5f}));
    }
    RadioButton& MakeRadio(SceneObject& group, const char* name, glm::vec2 at)
    {
        // Being a child of the group object, which carries the RadioSelection, is the only link
        // made here between a radio button and its group.
        SceneObject& o = engine->CreateObject(name, &group.GetTransform());
        o.GetTransform().SetPosition({at.x, at.y, 0});
        Sprite(o, "UI/radio", {0.6f, 0.6f});
        o.Add<BoxCollider2D>().SetSize({0.6f, 0.6f});
        SceneObject& label = engine->CreateObject("Label", &o.GetTransform());
        label.GetTransform().SetLocalPosition({0.5f, 0, 0});
        Label(label, name).Block().SetAlignment(TextAlignment::Left);
        return static_cast<RadioButton&>(AddToggle(o.Add<RadioButton>(), "UI/radio_dot", {0.3f, 0.3f}));
    }

    // Pixels of the last shot within `tolerance` of `colour` in a world box around `centre`.
    int CountNear(glm::vec2 centre, glm::vec2 size, Rgba colour, int tolerance = 40) const
    {
        // Two opposite corners are converted to pixels and cut to whole numbers, and the upper
        // bounds are exclusive. A box of 0.2 by 0.2 units covers about 20 by 20, or 400 pixels,
        // which is the scale for the thresholds below.
        const glm::vec3 lo = camera->WorldToScreenPoint({centre.x - size.x / 2, centre.y - size.y / 2, 0});
        const glm::vec3 hi = camera->WorldToScreenPoint({centre.x + size.x / 2, centre.y + size.y / 2, 0});
        int n = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                n += Near(AtScreen(x, y), colour, tolerance) ? 1 : 0;
        return n;
    }
    void Press(glm::vec2 world)
    {
        // Converts by hand for a camera centred on the origin: world (0, 3.4) becomes pixel (600,
        // 790). The pointer stays held on return, so the button is still down when the picture is
        // taken.
        input->position = {600 + world.x * 100, 450 + world.y * 100, 0};
        input->held = true;
        engine->Step(1.0f / 60);
        engine->Step(1.0f / 60);
    }

    // Shared with the context, so changing it here changes what the controls read on the next
    // step.
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
};

TEST_F(KitControlsScreenshotTest, SheetOfButtonsTogglesAndRadioGroup)
{
    using Modes = Button::IconTextModes;
    const glm::vec2 wide{3.2f, 1.1f};
    Caption("Button states", {0, 4.05f});
    Button& normal = MakeButton("Normal", {-3.8f, 3.1f}, wide, Modes::Text);
    Button& down = MakeButton("Down", {0, 3.1f}, wide, Modes::Text);
    Button& disabled = MakeButton("Disabled", {3.8f, 3.1f}, wide, Modes::Text);
    // Set after the button is complete, so that the state acts on the finished background and
    // badge.
    disabled.SetState(Button::ButtonStates::Disabled);

    Caption("Icon modes", {0, 1.95f});
    const glm::vec2 tile{2.6f, 1.3f};
    Button& text = MakeButton("Text", {-4.35f, 0.9f}, tile, Modes::Text);
    Button& icon = MakeButton("Icon", {-1.45f, 0.9f}, tile, Modes::Icon);
    Button& iconAndText = MakeButton("Coins", {1.45f, 0.9f}, tile, Modes::IconAndText);
    Button& vertical = MakeButton("Vertical", {4.35f, 0.9f}, tile, Modes::IconAndTextVertical);
    vertical.SetVerticalOffset(0.12f);
    vertical.textHeight = 0.4f;

    Caption("Toggles", {-3, -0.45f});
    CheckBox& on = MakeCheckBox("Sound", {-4.4f, -1.3f});
    CheckBox& off = MakeCheckBox("Music", {-4.4f, -2.2f});
    // Boxes start unchecked, so one click checks this one while the other stays as the unchecked
    // counterpart.
    on.Click();

    Caption("Radio group", {2.4f, -0.45f});
    SceneObject& group = engine->CreateObject("Group");
    RadioSelection& selection = group.Add<RadioSelection>();
    RadioButton& easy = MakeRadio(group, "Easy", {1.2f, -1.3f});
    RadioButton& normalLevel = MakeRadio(group, "Medium", {1.2f, -2.2f});
    RadioButton& hard = MakeRadio(group, "Hard", {1.2f, -3.1f});
    // The selection moves from Easy to Hard to Medium. Only the last may keep its dot, so a button
    // that failed to clear would show in the counts.
    selection.SetSelection(&easy);
    hard.Click();
    normalLevel.Click();

    // The middle button looks pressed because the pointer holds it.
    Press({0.0f, 3.4f});
    // Checked before the shot, because the colour comparisons below mean nothing unless the
    // buttons are in these states.
    ASSERT_EQ(down.State(), Button::ButtonStates::Down);
    ASSERT_EQ(normal.State(), Button::ButtonStates::Normal);

    const auto file = std::filesystem::path("screenshots") / "ui" / "kit_controls.png";
    ASSERT_TRUE(SaveScreenshot(*engine, *platform.renderer, file));
    frame = platform.renderer->Capture();
    ASSERT_TRUE(frame);

    // Backgrounds by state, probed 0.25 inside the left edge, clear of the label.
    const auto fill = [&](const Button& b) {
        const glm::vec3 at = b.GetTransform().Position();
        return At({at.x - b.Dimensions().x / 2 + 0.25f, at.y, 0});
    };
    // The states are compared by the relation between channels, with margins, so small changes of
    // shade in the images do not matter. For the normal button the probe is at x = -3.8 - 1.6 +
    // 0.25 = -5.15.
    const Rgba n = fill(normal), d = fill(down), x = fill(disabled);
    EXPECT_GT(n.b, n.r + 80) << "normal is blue";
    EXPECT_LT(d.r + d.g + d.b, n.r + n.g + n.b - 40) << "down is darker";
    EXPECT_LT(std::abs(x.r - x.b), 20) << "disabled is grey";

    // Badges in the top right corners, none on the disabled button.
    const auto corner = [](const Button& b) {
        const glm::vec3 at = b.GetTransform().Position();
        return glm::vec2(at.x + b.Dimensions().x / 2 - 0.1f, at.y + b.Dimensions().y / 2 - 0.1f);
    };
    for (const Button* b : {&normal, &down, &text, &icon, &iconAndText, &vertical})
        EXPECT_GT(CountNear(corner(*b), {0.2f, 0.2f}, Red), 100) << b->Text();
    EXPECT_EQ(CountNear(corner(disabled), {0.2f, 0.2f}, Red), 0);

    // Icons where the mode puts them; none in text mode.
    const auto iconAt = [](const Button& b) {
        const glm::vec3 at = b.iconSpriteRenderer->GetTransform().Position();
        return glm::vec2(at.x, at.y);
    };
    // Searches the whole tile. The red badge in it does not count, as its green channel is 160
    // away from Gold, far more than the tolerance of 30.
    EXPECT_EQ(CountNear({-4.35f, 0.9f}, tile, Gold, 30), 0);
    // The tile's centre less half its width of 2.6, plus a gap of 0.1 and half the icon's 0.5,
    // gives x = 0.5.
    EXPECT_NEAR(iconAt(iconAndText).x, 1.45f - 1.3f + 0.1f + 0.25f, 1e-4f);
    // The box of 0.3 lies inside the icon of 0.5 and holds about 900 pixels, so a bit under half
    // must be gold.
    for (const Button* b : {&icon, &iconAndText, &vertical})
        EXPECT_GT(CountNear(iconAt(*b), {0.3f, 0.3f}, Gold, 30), 400) << b->Text();

    // Checked boxes and the selected radio show their marks.
    EXPECT_GT(CountNear({-4.4f, -1.3f}, {0.6f, 0.6f}, Green), 100);
    EXPECT_EQ(CountNear({-4.4f, -2.2f}, {0.6f, 0.6f}, Green), 0);
    EXPECT_TRUE(on.IsChecked());
    EXPECT_FALSE(off.IsChecked());
    EXPECT_EQ(selection.CurrentSelection(), &normalLevel);
    EXPECT_EQ(CountNear({1.2f, -1.3f}, {0.6f, 0.6f}, Green), 0);
    EXPECT_GT(CountNear({1.2f, -2.2f}, {0.6f, 0.6f}, Green), 200);
    EXPECT_EQ(CountNear({1.2f, -3.1f}, {0.6f, 0.6f}, Green), 0);
}

} // namespace
} // namespace qel::test
