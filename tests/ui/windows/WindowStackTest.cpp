/*
 * Checks the window stack behind the static WindowsUI calls: opening and closing order, which
 * window takes taps, popups, bad templates or data, and the debug report. Windows are built from
 * JSON prefabs that the fixture puts into its assets, and the opened and closed lists record what
 * was reported. Tests tap at world points where only the wanted collider lies, and run a frame
 * where a change needs one to take effect. The static calls act on the current facade, so a second
 * facade changes which stack they reach.
 */
#include "ui/support/WindowFixture.h"

#include "engine/scene/SceneObject.h"
#include "ui/widgets/DirtyWindow.h"
#include "ui/windows/PopupWindowUI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A data-bound window taking an int.
class CountWindow final : public DirtyWindow<int> {
public:
    // Counts Validate calls, which shows that opening does not validate at once.
    int validated = 0;

protected:
    void Validate() override { ++validated; }
};

// A layer pushed after the windows: lets everything through.
class OpenLayer final : public TapControllerRestrictions::ITapLayer {
public:
    // As it refuses nothing, a tap that is blocked while this layer is present must have been
    // stopped by another layer.
    bool IsTapAllowed(const SceneObject&) override { return true; }
};

class WindowStackTest : public ::testing::Test, protected WindowFixture {
protected:
    WindowStackTest()
    {
        // The type has to be registered before a prefab can name "CountWindow" as a component.
        engine->Components().Register<CountWindow>();
        assets->Set("prefabs/CountWindow.json", R"({"name": "CountWindow",
            "components": [{"type": "CountWindow"}, {"type": "SortGroup"}],
            "children": [{"name": "Inside", "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "Probe"}]}]})");
        // Has no window component, so ShowWindow can copy it but finds nothing to open.
        assets->Set("prefabs/Plain.json", R"({"name": "Plain", "components": [{"type": "SortGroup"}]})");
        // The popup is stored inactive, so opening must activate it. Close lies within the area of
        // Around and has touch priority 5, so that a tap at x = 3 goes to the button.
        assets->Set("prefabs/Popup.json", R"({"name": "Popup", "active": false,
            "components": [{"type": "SimpleWindow"}, {"type": "SortGroup"},
                           {"type": "PopupWindowUI", "backgroundCollider": "Around", "closeButton": "Close"}],
            "children": [{"name": "Around", "components": [{"type": "BoxCollider2D", "size": [10, 10]}, {"type": "GenericTapListener"}]},
                         {"name": "Close", "position": [3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]},
                                                                                  {"type": "GenericTapListener", "touchPriority": 5}]}]})");
    }
    // Counts root objects of the active scene, to show that a failed opening leaves no copy
    // behind.
    std::size_t ObjectsNamed(const std::string& name) const
    {
        std::size_t n = 0;
        for (SceneObject* root : engine->Scenes().ActiveScene().RootObjects())
            n += root->Name() == name;
        return n;
    }
};

TEST_F(WindowStackTest, OnlyTheTopWindowTakesTapsAndClosingItHandsTheTopDown)
{
    // The windows stand at x = -3 and x = 3, so each tap point meets the inside of one window
    // only.
    SimpleWindow& a = Open({-3, 0});
    SimpleWindow& b = Open({3, 0});
    EXPECT_EQ(a.Get<SortGroup>()->SortingLayerName(), "Windows");
    EXPECT_EQ(OrderOf(a), 0);
    EXPECT_EQ(OrderOf(b), 1);
    EXPECT_THAT(opened, ElementsAre(&a, &b));
    EXPECT_FALSE(Tapped(InsideOf(a), {-3, 0}));
    EXPECT_TRUE(Tapped(InsideOf(b), {3, 0}));

    // Hiding the top window reports it as closed and makes A the top one; A keeps order 0 and
    // stays active.
    b.Hide();
    EXPECT_THAT(closed, ElementsAre(&b));
    EXPECT_EQ(WindowsUI::GetTopWindow(), &a);
    EXPECT_EQ(OrderOf(a), 0);
    EXPECT_TRUE(a.Owner().ActiveSelf());
    Frame();
    EXPECT_TRUE(Tapped(InsideOf(a), {-3, 0}));

    // A second close is ignored.
    WindowsUI::Hide(b);
    EXPECT_EQ(closed.size(), 1u);
}

TEST_F(WindowStackTest, ClosingAWindowPutsTheWindowLayerBackAboveALaterLayer)
{
    SimpleWindow& a = Open({-3, 0});
    SimpleWindow& b = Open({3, 0});
    OpenLayer later;
    // Added after the window layer, it is the one that decides, so a tap outside every window gets
    // through.
    restrictions->AddAllowedLayer(later);
    Probe& outside = AddProbe("Outside", {0, 5});
    EXPECT_TRUE(Tapped(outside, {0, 5}));

    // A is still open, so the window layer is put back on top and blocks the outside again.
    b.Hide();
    Frame();
    EXPECT_FALSE(Tapped(outside, {0, 5}));
    EXPECT_TRUE(Tapped(InsideOf(a), {-3, 0}));
    // The layer is a local object and has to be taken off before it goes out of scope.
    restrictions->RemoveAllowedLayer(later);
}

TEST_F(WindowStackTest, AfterTheLastWindowGoesTapsAreAllowedAgain)
{
    Probe& outside = AddProbe("Outside", {0, 5});
    SimpleWindow& a = Open({-3, 0});
    EXPECT_FALSE(Tapped(outside, {0, 5}));
    a.Hide();
    Frame();
    EXPECT_TRUE(Tapped(outside, {0, 5}));

    // Destroyed without a close: the first tap question drops the layer.
    SimpleWindow& b = Open({-3, 0});
    b.Owner().Destroy();
    Frame();
    EXPECT_FALSE(WindowsUI::HasOpenWindows());
    EXPECT_EQ(WindowsUI::GetTopWindow(), nullptr);
    EXPECT_TRUE(Tapped(outside, {0, 5}));
    // The destroyed window was never hidden, so it left the stack without being reported as
    // closed.
    EXPECT_THAT(closed, ElementsAre(&a));
}

TEST_F(WindowStackTest, CloseAllClosesBottomFirst)
{
    SimpleWindow& a = Open({-3, 0});
    SimpleWindow& b = Open({0, 0});
    SimpleWindow& c = Open({3, 0});
    // The windows are reported in the order they were opened, A, B, C, and not from the top down.
    WindowsUI::HideAll();
    EXPECT_THAT(closed, ElementsAre(&a, &b, &c));
    EXPECT_FALSE(WindowsUI::HasOpenWindows());
}

TEST_F(WindowStackTest, ATapAroundThePopupClosesItLikeItsCloseButton)
{
    // The first point, (-4, 4), meets only the area around the popup; the second, (3, 0), meets
    // the close button. Both have to end in the same close.
    for (glm::vec2 at : {glm::vec2{-4, 4}, glm::vec2{3, 0}}) {
        SCOPED_TRACE(at.x);
        auto* popup = WindowsUI::ShowWindow(AssetPath{"prefabs/Popup"}, {});
        ASSERT_NE(popup, nullptr);
        // The returned window interface does not give access to the object, so a cast across to
        // Component is needed.
        EXPECT_TRUE(dynamic_cast<Component*>(popup)->Owner().ActiveSelf()); // stored inactive
        Frame();
        Tap(Screen(at));
        EXPECT_FALSE(WindowsUI::HasOpenWindows());
        EXPECT_EQ(closed.back(), popup);
    }
}

TEST_F(WindowStackTest, APopupPartWithoutAWindowWarnsAndLeavesItsListenersAlone)
{
    LogCapture log;
    // The prefab has the popup part and a close button but no window component beside them.
    assets->Set("prefabs/Loose.json", R"({"name": "Loose",
        "components": [{"type": "PopupWindowUI", "closeButton": "Close"}],
        "children": [{"name": "Close", "components": [{"type": "GenericTapListener"}]}]})");
    SceneObject* loose = engine->Instantiate("prefabs/Loose");
    ASSERT_NE(loose, nullptr);
    // An empty ClickEvent tests as false, so this shows that no handler was attached.
    EXPECT_FALSE(loose->Find("Close")->Get<GenericTapListener>()->ClickEvent);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().message, "IWindow component was not found");
    EXPECT_EQ(log.lines.back().type, EngineLog::LogType::Warning);
}

TEST_F(WindowStackTest, StaticOperationsActOnTheFacadeThatWokeLast)
{
    SimpleWindow& first = Open({-3, 0});
    // Waking makes the second facade current. It has its own empty stack, while the first keeps
    // its open window.
    WindowsUI& second = engine->CreateObject("Second").Add<WindowsUI>();
    EXPECT_EQ(WindowsUI::Current(), &second);
    // This goes to the second stack, which does not hold the window, so nothing closes.
    WindowsUI::Hide(first);
    EXPECT_THAT(closed, IsEmpty());
    EXPECT_TRUE(facade->Manager().HasOpenWindows());
    EXPECT_FALSE(WindowsUI::HasOpenWindows());

    // Closes on the first stack are still relayed.
    facade->Manager().HideInstance(first);
    EXPECT_THAT(closed, ElementsAre(&first));
}

TEST_F(WindowStackTest, GetOpenedFindsTheLowestWindowOfTheType)
{
    Open({0, 0});
    // Opened second overall but first of its type; the window below it has another type and is
    // passed over.
    OtherWindow& lower = Open<OtherWindow>({1, 0}, {}, "OtherWindow");
    Open<OtherWindow>({2, 0}, {}, "OtherWindow");
    EXPECT_EQ(WindowsUI::GetOpened<OtherWindow>(), &lower);
    EXPECT_EQ(WindowsUI::GetOpened<CountWindow>(), nullptr);
}

TEST_F(WindowStackTest, ATemplateWithoutAWindowLeavesNoCopyAndNoFacadeMakesNone)
{
    LogCapture log;
    EXPECT_EQ(WindowsUI::ShowWindow(AssetPath{"prefabs/Plain"}, {}), nullptr);
    // The rejected copy is checked after a frame, when its removal has taken effect.
    Frame();
    EXPECT_EQ(ObjectsNamed("Plain"), 0u);
    EXPECT_THAT(opened, IsEmpty());

    // Without a facade, ShowWindow returns null before making any copy.
    facade->Owner().Destroy();
    Frame();
    EXPECT_EQ(WindowsUI::ShowWindow(AssetPath{"prefabs/SimpleWindow"}, {}), nullptr);
    EXPECT_EQ(ObjectsNamed("SimpleWindow"), 0u);
    EXPECT_FALSE(WindowsUI::HasOpenWindows());
}

TEST_F(WindowStackTest, AWindowRefusingItsDataLeavesTheStackAndTheVisibleWindowKeepsItsTaps)
{
    SimpleWindow& visible = Open({-3, 0});
    // The window takes an int. Both a string and an empty value make ShowWindow throw, and the
    // window must then be off the stack again, or it would go on blocking taps for the visible
    // one.
    EXPECT_THROW(WindowsUI::ShowWindow(AssetPath{"prefabs/CountWindow"}, std::string("not a number")), AttachedDataError);
    EXPECT_THROW(WindowsUI::ShowWindow(AssetPath{"prefabs/CountWindow"}, {}), AttachedDataError);
    EXPECT_EQ(WindowsUI::GetTopWindow(), &visible);
    Frame();
    EXPECT_EQ(ObjectsNamed("CountWindow"), 0u);
    EXPECT_TRUE(Tapped(InsideOf(visible), {-3, 0}));
    EXPECT_THAT(opened, ElementsAre(&visible));
}

TEST_F(WindowStackTest, ADataBoundWindowValidatesNextFrameAndLeavesTheStackWhenDestroyed)
{
    // The 7 is attached on opening, but Validate waits for the next frame like that of any dirty
    // widget.
    CountWindow& w = Open<CountWindow>({0, 0}, 7, "CountWindow");
    EXPECT_EQ(w.validated, 0);
    EXPECT_EQ(std::any_cast<int>(w.AttachedData()), 7);
    Frame();
    EXPECT_EQ(w.validated, 1);
    // Here destruction alone reports the close, unlike the SimpleWindow destroyed in an earlier
    // test.
    w.Owner().Destroy();
    Frame();
    EXPECT_THAT(closed, ElementsAre(&w));
    EXPECT_FALSE(WindowsUI::HasOpenWindows());
}

TEST_F(WindowStackTest, TheDebugReportListsTheStackAndTheMenuEntryLivesWithTheFacade)
{
    Open({0, 0});
    Open<OtherWindow>({1, 0}, {}, "OtherWindow");
    // A header with the number of windows, then one line per window from the bottom up: name,
    // sorting layer and order.
    EXPECT_EQ(facade->Manager().DebugReport(),
              "QelWindowManager Windows[2]=\nSimpleWindow Windows 0\nOtherWindow Windows 1");

    std::vector<DebugAction> actions;
    Frame();
    // The request carries a pointer to the vector, and those who answer append their entries
    // during Send.
    bus->Send(DebugActionsRequest{&actions});
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].group, "WindowsUI");
    EXPECT_EQ(actions[0].title, "Log Debug Report");
    // The menu entry goes away with the facade, so the same request then finds no answer.
    facade->Owner().Destroy();
    Frame();
    actions.clear();
    bus->Send(DebugActionsRequest{&actions});
    EXPECT_THAT(actions, IsEmpty());
}

} // namespace
} // namespace qel::test
