/*
 * Checks the confirmation popups and the static functions that open the standard windows. The
 * fixture points the window facade at JSON templates, the tests open windows through WindowsUI,
 * and taps at the buttons' positions drive the actions. A popup is opened through the Confirm
 * helper, which runs a frame before handing it back. The last test removes the facade to show that
 * the openers then return null.
 */
#include "ui/support/WindowFixture.h"

#include "ui/controls/Button.h"
#include "ui/popups/ConfirmPopup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a popup template whose root carries the given name, the one thing that differs between
// the normal and the danger variant. Child names double as the paths used by TextOf, and the
// button positions (-2, -2) and (2, -2) are the points the tests tap, so change them together.
std::string ConfirmTemplate(const char* name)
{
    return std::string(R"({"name": ")") + name + R"(", "components": [
        {"type": "ConfirmPopup", "titleField": "Title", "messageField": "Message",
         "confirmButton": "Confirm", "cancelButton": "Cancel"}, {"type": "SortGroup"}],
      "children": [
        {"name": "Title", "components": [{"type": "FakeText"}]},
        {"name": "Message", "components": [{"type": "FakeText"}]},
        {"name": "Confirm", "position": [-2, -2, 0], "components": [{"type": "BoxCollider2D", "size": [2, 1]},
            {"type": "Button", "text": "Label", "collider2d": "."}],
         "children": [{"name": "Label", "components": [{"type": "FakeText", "text": "OK"}]}]},
        {"name": "Cancel", "position": [2, -2, 0], "components": [{"type": "BoxCollider2D", "size": [2, 1]},
            {"type": "Button", "text": "Label", "collider2d": "."}],
         "children": [{"name": "Label", "components": [{"type": "FakeText", "text": "Cancel"}]}]}]})";
}

class StandardPopupsTest : public ::testing::Test, protected WindowFixture {
protected:
    StandardPopupsTest()
    {
        // Both variants share one layout; the root name tells which of them was opened.
        assets->Set("prefabs/UI/ConfirmPopup.json", ConfirmTemplate("ConfirmPopup"));
        assets->Set("prefabs/UI/DangerConfirmPopup.json", ConfirmTemplate("DangerConfirmPopup"));
        facade->confirmationPopup = {"prefabs/UI/ConfirmPopup"};
        facade->dangerConfirmationPopup = {"prefabs/UI/DangerConfirmPopup"};
        // The two plain window templates alternate, so an opener that picks its neighbour's
        // template is noticed by the window's name.
        facade->SettingsPopup = {"prefabs/SimpleWindow"};
        facade->SelectLangPopup = {"prefabs/OtherWindow"};
        facade->OpponentSearchPopup = {"prefabs/SimpleWindow"};
        facade->CustomMatchPopup = {"prefabs/OtherWindow"};
    }
    // The path starts below the popup's root, for example "Confirm/Label" for the text inside the
    // confirm button.
    static std::string TextOf(ConfirmPopup& popup, const char* path)
    {
        return popup.Owner().Find(path)->Get<FakeText>()->Text();
    }
    // Opens a popup through the facade and runs one frame, so that it is ready for taps and reads.
    // The cast to a reference throws std::bad_cast if the window is of another type.
    ConfirmPopup& Confirm(ConfirmPopup::Data data, bool danger = false)
    {
        auto* window = danger ? WindowsUI::DangerConfirmation(data) : WindowsUI::Confirmation(data);
        EXPECT_NE(window, nullptr);
        Frame();
        return dynamic_cast<ConfirmPopup&>(*window);
    }
};

TEST_F(StandardPopupsTest, ConfirmationShowsItsTextsAndKeepsTemplateLabelsWhenNoneAreGiven)
{
    struct Case {
        std::string confirmLabel, cancelLabel, shownConfirm, shownCancel;
    };
    // The first row gives no labels, so the template's own OK and Cancel must survive. The second
    // row replaces both.
    const Case cases[] = {{"", "", "OK", "Cancel"}, {"Delete", "Keep", "Delete", "Keep"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.confirmLabel);
        ConfirmPopup& popup = Confirm({"Delete deck?", "It cannot be undone.", c.confirmLabel, c.cancelLabel, {}, {}});
        EXPECT_EQ(TextOf(popup, "Title"), "Delete deck?");
        EXPECT_EQ(TextOf(popup, "Message"), "It cannot be undone.");
        EXPECT_EQ(TextOf(popup, "Confirm/Label"), c.shownConfirm);
        EXPECT_EQ(TextOf(popup, "Cancel/Label"), c.shownCancel);
        // Hiding the popup keeps it from staying open under the one of the next round.
        popup.Hide();
    }
}

TEST_F(StandardPopupsTest, ConfirmRunsOnceThenClosesAndAWindowItOpensIsOnTop)
{
    int confirms = 0, cancels = 0;
    QelWindowManager::IWindow* next = nullptr;
    ConfirmPopup& popup = Confirm({"Buy?", "", "", "", [&] {
                                       ++confirms;
                                       // The action opens another window while the popup is still
                                       // handling the tap. The popup has to close itself and not
                                       // whatever is on top by then, or the new window would
                                       // vanish.
                                       next = WindowsUI::ShowSettings();
                                   },
                                   [&] { ++cancels; }});
    Tap(Screen({-2, -2}));
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(cancels, 0);
    // The list of closed windows holds the popup alone, so the window opened by the action was
    // left open.
    EXPECT_THAT(closed, ElementsAre(&popup));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(WindowsUI::GetTopWindow(), next);
}

TEST_F(StandardPopupsTest, CancelRunsOnlyCancelAndAPopupWithoutActionsJustCloses)
{
    int confirms = 0, cancels = 0;
    // The counters are kept apart, so a tap that ran both actions or the wrong one would show.
    // This popup also covers the danger variant.
    ConfirmPopup& popup = Confirm({"", "", "", "", [&] { ++confirms; }, [&] { ++cancels; }}, true);
    EXPECT_EQ(popup.Owner().Name(), "DangerConfirmPopup");
    Tap(Screen({2, -2}));
    EXPECT_EQ(confirms, 0);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(WindowsUI::HasOpenWindows());

    // Default data means empty action functions. The tap on the confirm button must skip the call,
    // as calling an empty std::function throws, and still close the popup.
    Confirm({});
    Tap(Screen({-2, -2}));
    EXPECT_FALSE(WindowsUI::HasOpenWindows());
}

TEST_F(StandardPopupsTest, OpenersOpenTheirTemplatesOnlyWithAFacade)
{
    using Opener = QelWindowManager::IWindow* (*)();
    // The openers are static and share one signature, so plain function pointers can list them
    // next to the template each should open.
    const std::pair<Opener, const char*> openers[] = {{&WindowsUI::ShowSettings, "SimpleWindow"},
                                                      {&WindowsUI::ShowSelectLang, "OtherWindow"},
                                                      {&WindowsUI::ShowOpponentSearch, "SimpleWindow"},
                                                      {&WindowsUI::ShowCustomMatchJoin, "OtherWindow"}};
    for (const auto& [open, name] : openers) {
        auto* window = open();
        ASSERT_NE(window, nullptr) << name;
        // The cast goes sideways, from the window interface to the component base of the same
        // object, to reach the owner and its name.
        EXPECT_EQ(dynamic_cast<Component*>(window)->Owner().Name(), name);
        // These windows are opened without data, unlike the confirmations.
        EXPECT_FALSE(window->AttachedData().has_value());
    }
    // Opening one window does not close the earlier ones, so the manager holds four.
    EXPECT_EQ(facade->Manager().Windows().size(), 4u);

    facade->Owner().Destroy();
    // The facade counts as gone after the frame that carries out its destruction. From then on the
    // openers and Confirmation report null, which callers have to expect.
    Frame();
    for (const auto& [open, name] : openers)
        EXPECT_EQ(open(), nullptr) << name;
    EXPECT_EQ(WindowsUI::Confirmation({}), nullptr);
}

} // namespace
} // namespace qel::test
