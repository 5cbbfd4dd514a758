/*
 * Drives a Button through simulated frames and touches and checks its sprites, layout, collider,
 * badge and click count. MakeButton builds the scene objects and leaves pointers to the fake views
 * in the fixture, so a test calls it before reading them. State and layout changes reach the views
 * with the next frame, which is why a Frame stands between a setter and most checks or taps.
 * Several tests change the state in the middle of a touch, where the button's own press handling
 * could overwrite it.
 */
#include "ui/support/FakeViews.h"
#include "ui/support/UiTestSupport.h"

#include "ui/controls/Button.h"
#include "ui/controls/ButtonNotificationTutorialControl.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

using States = Button::ButtonStates;
using Modes = Button::IconTextModes;

// Stands in for a tutorial that forbids notifications, so a badge that was asked for must still
// stay hidden.
class RefusingTutorial final : public ButtonNotificationTutorialControl {
public:
    bool NotificationAllow() const override { return false; }
};

// A button at the world origin with the stock parts: its own background and collider, and the
// children "Icon", "Label" and "Badge".
class ButtonTest : public ::testing::Test, protected UiFixture {
protected:
    // The view pointers are null until this runs, and a second call would point them at the newer
    // button. The click handler only counts, so a test can tell one click from two.
    Button& MakeButton(bool refusingTutorial = false)
    {
        SceneObject& o = engine->CreateObject("Buy");
        BoxCollider2D& collider = o.Add<BoxCollider2D>();
        background = &o.Add<FakeSprite>();
        if (refusingTutorial)
            o.Add<RefusingTutorial>();
        Button& b = o.Add<Button>();
        b.normalSprite = {"UI/button_normal"};
        b.downSprite = {"UI/button_down"};
        b.disabledSprite = {"UI/button_disabled"};
        b.background = o;
        b.collider2d = collider;
        SceneObject& iconObject = engine->CreateObject("Icon", &o.GetTransform());
        icon = &iconObject.Add<FakeSprite>();
        b.iconSpriteRenderer = iconObject;
        SceneObject& labelObject = engine->CreateObject("Label", &o.GetTransform());
        label = &labelObject.Add<FakeLabel>();
        b.text = labelObject;
        badge = &engine->CreateObject("Badge", &o.GetTransform());
        b.notification = *badge;
        b.ClickEvent = [this] { ++clicks; };
        return b;
    }
    static glm::vec2 Xy(const SceneObject& o)
    {
        const glm::vec3 p = o.GetTransform().LocalPosition();
        return {p.x, p.y};
    }
    FakeSprite* background = nullptr;
    FakeSprite* icon = nullptr;
    FakeLabel* label = nullptr;
    SceneObject* badge = nullptr;
    int clicks = 0;
    // The button stands at the world origin, so a press at this screen point lands on its middle.
    const InputVector3 centre = Screen({0, 0});
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

TEST_F(ButtonTest, IconTextAndBadgeAreLaidOutByMode)
{
    // A 3.6 x 1.2 button with a 0.6 x 0.4 icon, vertical offset 0.3 and text height 0.45.
    const struct {
        // The side-by-side numbers follow from gaps of 0.1: the icon centre is -1.8 + 0.1 + 0.3 =
        // -1.4, the text width is 3.6 - 0.6 - 3 * 0.1 = 2.7, and its centre is 0.35. The vertical
        // mode stacks icon and text to 0.4 + 0.45 = 0.85 centred on the offset 0.3, so it spans
        // -0.125 to 0.725, with the icon centre at 0.525 and the text centre at 0.1.
        Modes mode;
        bool iconShown;
        glm::vec2 iconAt;
        bool textShown;
        glm::vec2 textArea;
        glm::vec2 textAt;
    } cases[] = {
        {Modes::Text, false, {}, true, {3.6f, 1.2f}, {0, 0}},
        {Modes::Icon, true, {0, 0.3f}, false, {}, {}},
        {Modes::IconAndText, true, {-1.4f, 0.3f}, true, {2.7f, 1.2f}, {0.35f, 0}},
        {Modes::IconAndTextVertical, true, {0, 0.525f}, true, {3.6f, 0.45f}, {0, 0.1f}},
    };
    Button& b = MakeButton();
    b.SetIcon({"Icons/gold"});
    b.SetIconSize({0.6f, 0.4f});
    b.SetVerticalOffset(0.3f);
    b.SetShowNotification(true);
    // One button goes through all the modes in turn, so each case also shows that the parts hidden
    // or moved by the mode before it are put right.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        b.SetIconTextMode(c.mode);
        Frame();
        const SceneObject& iconObject = icon->Owner();
        const SceneObject& labelObject = label->Owner();
        ASSERT_EQ(iconObject.ActiveSelf(), c.iconShown);
        ASSERT_EQ(labelObject.ActiveSelf(), c.textShown);
        // The empty values in the table belong to hidden parts, whose position and size are not
        // checked.
        if (c.iconShown) {
            ExpectNear(Xy(iconObject), c.iconAt, "icon position");
            EXPECT_EQ(icon->sprite, "Icons/gold");
            ExpectNear(icon->size, {0.6f, 0.4f}, "icon size");
        }
        if (c.textShown) {
            ExpectNear(label->area, c.textArea, "text area");
            ExpectNear(Xy(labelObject), c.textAt, "text position");
        }
        EXPECT_TRUE(badge->ActiveSelf());
        // The corner is at (1.8, 0.6) and the badge sits 0.1 in from both edges, whatever the
        // mode.
        ExpectNear(Xy(*badge), {1.7f, 0.5f}, "badge in the top right corner");
        ExpectNear(background->size, {3.6f, 1.2f}, "background");
    }
}

TEST_F(ButtonTest, DisabledButtonHasNoColliderNoBadgeAndCannotBeTapped)
{
    Button& b = MakeButton();
    b.SetShowNotification(true);
    b.SetDimensions({2, 1});
    Frame();
    EXPECT_TRUE(b.collider2d->Enabled());
    EXPECT_EQ(b.collider2d->Size(), glm::vec2(2, 1));
    EXPECT_TRUE(badge->ActiveSelf());

    b.SetState(States::Disabled);
    Frame();
    EXPECT_FALSE(b.collider2d->Enabled());
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(background->sprite, "UI/button_disabled");
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    // Not only is the click missing: with the collider off, the tap leaves no listener behind.
    EXPECT_EQ(taps->CurrentListener(), nullptr);

    b.SetState(States::Normal);
    // The collider is switched on by the redraw, so a tap before this frame would find nothing to
    // hit.
    Frame();
    EXPECT_TRUE(b.collider2d->Enabled());
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TutorialRefusalHidesTheBadge)
{
    Button& b = MakeButton(true);
    b.SetShowNotification(true);
    Frame();
    EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(ButtonTest, LooksPressedOnlyWhileHeldWithoutDragging)
{
    Button& b = MakeButton();
    Frame();
    EXPECT_EQ(background->sprite, "UI/button_normal");
    Hold(centre);
    EXPECT_EQ(background->sprite, "UI/button_down") << "from the first frame";
    // A move of 51 pixels counts as a drag though it is still over the button. Below, 45 pixels up
    // is still inside the half height of 0.6, so the half width of 1.8 is at least 135 pixels. The
    // pressed look is therefore lost to the drag, not to leaving the button.
    Hold({centre.x + 51, centre.y, 0});
    EXPECT_EQ(background->sprite, "UI/button_normal") << "dragged";
    Release();
    EXPECT_EQ(b.State(), States::Normal);
    EXPECT_EQ(clicks, 0);

    // Sliding off differs from dragging: the finger moves only 20 pixels, so the touch stays a
    // possible click, and coming back restores the pressed look and lets the release click.
    const InputVector3 nearTop{centre.x, centre.y + 45, 0};
    Hold(nearTop);
    Hold({nearTop.x, nearTop.y + 20, 0}); // off the 1.2-high button, no drag
    EXPECT_EQ(background->sprite, "UI/button_normal") << "slid off";
    Hold(nearTop);
    EXPECT_EQ(background->sprite, "UI/button_down") << "back over it";
    Release();
    EXPECT_EQ(background->sprite, "UI/button_normal");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DisabledWhileHeldStaysDisabledAndRunsNothing)
{
    Button& b = MakeButton();
    Frame();
    for (const int heldFrames : {2, 8}) { // a short tap clicks, a long press clicks at its End
        SCOPED_TRACE(heldFrames);
        // The pass before this one left the button disabled, so it must be made normal again
        // before it can be pressed.
        b.SetState(States::Normal);
        Frame(); // the collider comes back with the redraw
        Hold(centre);
        ASSERT_EQ(b.State(), States::Down);
        b.SetState(States::Disabled);
        // Counts from 1 because the Hold above was the first held frame: 2 adds one more and 8
        // adds seven.
        for (int i = 1; i < heldFrames; ++i)
            Hold(centre);
        EXPECT_EQ(b.State(), States::Disabled);
        Release();
        EXPECT_EQ(b.State(), States::Disabled);
        EXPECT_EQ(clicks, 0) << "a disabled buy button never buys";
    }
}

TEST_F(ButtonTest, ClickActionThatDisablesTheButtonKeepsItDisabled)
{
    Button& b = MakeButton();
    // The handler disables the button from inside the button's own tap handling. Whatever the
    // button does after the handler returns must not set the state back to Normal.
    b.ClickEvent = [&] {
        ++clicks;
        b.SetState(States::Disabled);
    };
    Frame();
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.State(), States::Disabled);
    Tap(centre);
    EXPECT_EQ(clicks, 1);

    // With a handler that leaves the state alone, the same tap must end in Normal, so the disabled
    // state above came from the handler and not from the click itself.
    b.ClickEvent = [&] { ++clicks; };
    b.SetState(States::Normal);
    Frame();
    Tap(centre);
    EXPECT_EQ(b.State(), States::Normal);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TextIsReadAndWrittenAtOnce)
{
    Button& b = MakeButton();
    // No frame runs here: text goes straight to the label and does not wait for a redraw.
    b.SetText("Buy");
    EXPECT_EQ(label->Text(), "Buy");
    EXPECT_EQ(b.Text(), "Buy");
}

} // namespace
} // namespace qel::test
