/*
 * Checks the two kinds of toggle through their state and the "Check" child that displays it. The
 * check box comes from a parsed template and is tapped on screen, while the radio buttons are
 * built by hand and clicked directly. No frame is run between a change and its check, so both
 * kinds must update the child at once.
 */
#include "ui/support/UiTestSupport.h"

#include "engine/prefabs/Prefab.h"
#include "ui/UiComponents.h"
#include "ui/controls/RadioSelection.h"
#include "ui/controls/ToggleButton.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class TogglesTest : public ::testing::Test, protected UiFixture {
protected:
    // The template names its components by type, so the types are registered before any test
    // parses or instantiates one.
    TogglesTest() { RegisterUiComponents(engine->Components()); }
    static bool CheckShown(const Component& toggle) { return toggle.Owner().Find("Check")->ActiveSelf(); }
    // A radio button with its "Check" under `group`.
    RadioButton& AddRadio(const char* name, SceneObject& group)
    {
        SceneObject& o = engine->CreateObject(name, &group.GetTransform());
        engine->CreateObject("Check", &o.GetTransform());
        return o.Add<RadioButton>();
    }
};

TEST_F(TogglesTest, CheckBoxShowsItsTemplateStateAtOnceAndFlipsOnClick)
{
    // The template contradicts itself on purpose of the check: isToggle is true but "Check" starts
    // inactive. Seeing it active right after Instantiate shows that the state was applied to the
    // child.
    const auto prefab = Prefab::Parse(R"({"name": "Sound", "components": [
        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "CheckBox", "isToggle": true}],
        "children": [{"name": "Check", "active": false}]})",
                                      "sound");
    ASSERT_TRUE(prefab);
    CheckBox& box = *engine->Instantiate(*prefab).Get<CheckBox>();
    EXPECT_TRUE(box.IsChecked());
    EXPECT_TRUE(CheckShown(box));

    Tap(Screen({0, 0}));
    EXPECT_FALSE(box.IsChecked());
    EXPECT_FALSE(CheckShown(box));
    box.SetIsChecked(true);
    EXPECT_TRUE(CheckShown(box));
    EXPECT_EQ(box.TouchPriority(), TapController::Priority::High);
}

TEST_F(TogglesTest, RadioGroupSelectsOneOrNone)
{
    SceneObject& group = engine->CreateObject("Group");
    RadioSelection& selection = group.Add<RadioSelection>();
    RadioButton& a = AddRadio("A", group);
    RadioButton& b = AddRadio("B", group);
    EXPECT_EQ(selection.CurrentSelection(), nullptr);
    EXPECT_FALSE(CheckShown(a));

    a.Click();
    EXPECT_EQ(selection.CurrentSelection(), &a);
    b.Click();
    EXPECT_EQ(selection.CurrentSelection(), &b);
    EXPECT_FALSE(a.IsChecked());
    EXPECT_FALSE(CheckShown(a));
    EXPECT_TRUE(CheckShown(b));
    // Unlike the check box, a radio button does not flip off on a second click; here the selection
    // is emptied through SetSelection(nullptr).
    b.Click();
    EXPECT_TRUE(b.IsChecked()) << "a click on the selected one keeps it";

    selection.SetSelection(nullptr);
    EXPECT_EQ(selection.CurrentSelection(), nullptr);
    EXPECT_FALSE(b.IsChecked());
    EXPECT_FALSE(CheckShown(b));
}

} // namespace
} // namespace qel::test
