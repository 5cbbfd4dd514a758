/*
 * Tests the main menu shell: switching modes and screens, sliding along the strip, swipes,
 * navigation buttons, the return from a battle, and the watch that asks for sign-in. The fixture
 * registers component types, builds the prefabs as JSON in memory, subscribes to mode events and
 * only then instantiates the shell. Tests drive the shell directly, through the game flow or by a
 * button click, then read mode, screen and active flags. The sign-in test drives a watch of its
 * own, with its own hooks and times passed in by hand.
 */
#include "app/flow/GameController.h"
#include "app/menu/shell/FirstScreenController.h"
#include "app/menu/shell/MainMenuModeEvent.h"
#include "app/menu/shell/MenuSlideAnimator.h"
#include "app/menu/shell/NavigationButton.h"
#include "foundation/async/AsyncOpResult.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/loading/Loading.h"
#include "ui/taps/SwipeController.h"

#include "ui/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qel {
namespace {

// A shell over four strip screens (Main 1, Collection 2, Shop 3, RatingRewards 4) and one
// screen off the strip (Leaderboard), with a navigation panel of two buttons.
class MenuShellTest : public test::WindowFixture, public ::testing::Test {
protected:
    MenuShellTest()
    {
        Use<FirstScreenController>("FirstScreenController");
        Use<MenuSlideAnimator>("MenuSlideAnimator");
        Use<NavigationButton>("NavigationButton");
        Use<SwipeController>("SwipeController");
        assets->Set("prefabs/UI/Loading.json", R"({"name": "Loading",
            "components": [{"type": "LoadingPopupUI", "textObject": "Label"}],
            "children": [{"name": "Label", "components": [{"type": "FakeText"}]}]})");
        UIGameInfo& info = engine->CreateObject("GameInfo").Add<UIGameInfo>();
        info.loading = {"prefabs/UI/Loading"};
        Loading::defaultGO = info.loading;
        // The index gives each screen its place on the strip. The Board prefab below has no
        // MenuSlideAnimator, so Leaderboard lies off the strip.
        for (int i = 1; i <= 4; ++i)
            assets->Set("prefabs/Strip" + std::to_string(i) + ".json",
                        R"({"name": "Strip)" + std::to_string(i) +
                            R"(", "components": [{"type": "MenuSlideAnimator", "index": )" + std::to_string(i) +
                            "}]}");
        assets->Set("prefabs/Board.json", R"({"name": "Board"})");
        assets->Set("prefabs/Shell.json", R"({"name": "Shell",
            "components": [{"type": "FirstScreenController", "defaultMode": "Main",
                "swipeController": "Swipe", "navigationPanel": "Nav", "screenSpot": "Spot",
                "screens": [{"mode": "Main", "template": "prefabs/Strip1"},
                            {"mode": "Collection", "template": "prefabs/Strip2"},
                            {"mode": "Shop", "template": "prefabs/Strip3"},
                            {"mode": "RatingRewards", "template": "prefabs/Strip4"},
                            {"mode": "Leaderboard", "template": "prefabs/Board"}]}],
            "children": [{"name": "Swipe", "components": [{"type": "SwipeController", "minXthreshold": 1}]},
                         {"name": "Spot"},
                         {"name": "Nav", "children": [
                             {"name": "ToShop", "components": [{"type": "Button"},
                                 {"type": "NavigationButton", "linkToMode": "Shop"}]},
                             {"name": "ToCollection", "components": [{"type": "Button"},
                                 {"type": "NavigationButton", "linkToMode": "Collection", "selectorState": "Disabled"}]}]}]})");
        // Subscribed before the shell exists; otherwise the switch to the default mode would go
        // unrecorded and the first test would find no event.
        bus->Subscribe<MainMenuModeEvent>(IMessagingCenter::Handler<MainMenuModeEvent>::Keyed(
            this, "mode", [this](const MainMenuModeEvent& e) { events.push_back(e.Mode); }));
        // Both services do nothing, so the flow changes state without loading a player or starting
        // a battle.
        GameController::Services services;
        services.loadPlayerState = [] {};
        services.startTutorialBattle = [](const std::any&) {};
        flow = std::make_unique<GameController>(std::move(services));
        flow->ShowMainMenu();
        shell = engine->Instantiate("prefabs/Shell")->Get<FirstScreenController>();
        // Signed in, the data ready: no overlay of the watch's own.
        shell->SetSignInHooks({[] { return false; }, [] { return true; }, [] { return false; },
                               [] { return std::make_shared<AsyncOpResult>(); }, [] { return true; }});
    }

    // Dereferences the lookup, so ask only for the five modes listed in the shell prefab;
    // DeckEditor and None have no entry there.
    SceneObject& ScreenOf(MenuMode mode) { return *shell->ScreenOf(mode); }
    bool Active(MenuMode mode) { return ScreenOf(mode).ActiveSelf(); }
    // Plays 0.5 s in small steps; a jump over the whole strip is done within 0.2 s in the test
    // below.
    void FinishSlides()
    {
        for (int i = 0; i < 10; ++i)
            Frame(0.05f);
    }

    std::unique_ptr<GameController> flow;
    FirstScreenController* shell = nullptr;
    std::vector<MenuMode> events;
};

TEST_F(MenuShellTest, StartsOnTheDefaultModeAndTheSamePairAgainIsSilent)
{
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(IMenuShell::Current(), shell);
    EXPECT_EQ(shell->Mode(), MenuMode::Main);
    EXPECT_TRUE(Active(MenuMode::Main));
    EXPECT_FALSE(Active(MenuMode::Shop));
    ASSERT_EQ(events, std::vector<MenuMode>{MenuMode::Main});

    // Without a second argument the mode's own screen is used, so both calls name the pair already
    // showing.
    shell->SetMode(MenuMode::Main);
    shell->SetMode(MenuMode::Main, &ScreenOf(MenuMode::Main));
    EXPECT_EQ(events.size(), 1u) << "the same mode and screen sends nothing";

    SceneObject& other = engine->CreateObject("Elsewhere");
    shell->SetMode(MenuMode::Main, &other);
    EXPECT_EQ(events.size(), 2u) << "the same mode with another screen is a switch";
    EXPECT_EQ(shell->Screen(), &other);
}

TEST_F(MenuShellTest, AJumpAlongTheStripSlidesEveryScreenBetweenAndLeavesOnlyTheTarget)
{
    // Main has index 1 and RatingRewards 4, so Collection and Shop lie on the way and are shown
    // for the length of the slide.
    shell->SetMode(MenuMode::RatingRewards);
    EXPECT_TRUE(shell->InTransition());
    for (MenuMode m : {MenuMode::Main, MenuMode::Collection, MenuMode::Shop, MenuMode::RatingRewards})
        EXPECT_TRUE(Active(m)) << "every screen from 1 to 4 moves through the view";
    // Before a frame has run, the target already stands to the right, from where it slides to x 0.
    EXPECT_FLOAT_EQ(ScreenOf(MenuMode::RatingRewards).GetTransform().LocalPosition().x, 33.0f);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_FALSE(shell->InTransition());
    for (MenuMode m : {MenuMode::Main, MenuMode::Collection, MenuMode::Shop, MenuMode::RatingRewards}) {
        EXPECT_EQ(Active(m), m == MenuMode::RatingRewards);
        // The hidden screens return to the origin too; one left displaced would be out of place
        // when next shown without a slide.
        EXPECT_EQ(ScreenOf(m).GetTransform().LocalPosition(), glm::vec3(0.0f));
    }
}

TEST_F(MenuShellTest, LeavingTheStripHidesAtOnceAndTheBackActionRestores)
{
    SceneObject& nav = *shell->navigationPanel;
    SwipeController& swipe = *shell->swipeController;
    // Taken while Main shows: the action keeps that mode and screen, and still leads back to them
    // three switches later.
    const auto back = shell->GetGoBackToCurrentScreenAction();

    SceneObject& editor = engine->CreateObject("Editor");
    editor.SetActive(false);
    // DeckEditor has no entry in the prefab, so its screen is passed in. It starts inactive, which
    // lets the test see that SetMode shows it.
    shell->SetMode(MenuMode::DeckEditor, &editor);
    EXPECT_FALSE(shell->InTransition());
    EXPECT_FALSE(Active(MenuMode::Main));
    EXPECT_TRUE(editor.ActiveSelf());
    EXPECT_FALSE(nav.ActiveSelf());
    EXPECT_FALSE(swipe.Enabled());

    shell->SetMode(MenuMode::Leaderboard);
    shell->SetMode(MenuMode::None, nullptr);
    back();
    EXPECT_EQ(shell->Mode(), MenuMode::Main);
    EXPECT_EQ(shell->Screen(), &ScreenOf(MenuMode::Main));
    EXPECT_TRUE(Active(MenuMode::Main)) << "shown at once, without a slide";
    EXPECT_FALSE(shell->InTransition());
    EXPECT_TRUE(nav.ActiveSelf());
    EXPECT_TRUE(swipe.Enabled());
}

TEST_F(MenuShellTest, SwipesMoveAlongTheStripUnlessAWindowOrTheOverlayIsUpOrThereIsNoNeighbour)
{
    // The argument is the finger's movement: positive x leads to the lower index, negative x to
    // the higher one, zero nowhere. Main has the lowest index, so a positive x finds no neighbour.
    shell->OnSwipe({2.0f, 0, 0});
    EXPECT_EQ(shell->Mode(), MenuMode::Main) << "no screen left of the first";
    shell->OnSwipe({0.0f, 0, 0});
    EXPECT_EQ(shell->Mode(), MenuMode::Main);

    Open({0, 0});
    shell->OnSwipe({-2.0f, 0, 0});
    EXPECT_EQ(shell->Mode(), MenuMode::Main) << "a popup is open";
    // Each obstacle is removed before the next is set up, so a refusal has one cause; the same
    // swipe succeeds once both are gone.
    WindowsUI::HideAll();

    Loading::Show(this, "Loading");
    shell->OnSwipe({-2.0f, 0, 0});
    EXPECT_EQ(shell->Mode(), MenuMode::Main) << "the overlay shows";
    Loading::Hide(this);

    shell->OnSwipe({-2.0f, 0, 0});
    EXPECT_EQ(shell->Mode(), MenuMode::Collection) << "the finger moved left: the right neighbour";
    FinishSlides();
    shell->OnSwipe({2.0f, 0, 0});
    EXPECT_EQ(shell->Mode(), MenuMode::Main);

    shell->SetMode(MenuMode::Leaderboard);
    shell->OnSwipe({-2.0f, 0, 0});
    EXPECT_EQ(shell->Mode(), MenuMode::Leaderboard) << "no swiping off the strip";
}

TEST_F(MenuShellTest, TheFlowClearsTheMenuForABattleAndBringsBackTheDefaultMode)
{
    // Starting from Leaderboard shows that the return from the battle goes to the default mode and
    // not to the last one.
    shell->SetMode(MenuMode::Leaderboard);
    Open({0, 0});
    flow->StartTutorialBattle(std::any(1));
    ASSERT_EQ(flow->CurrentState(), GameController::State::Battle);
    EXPECT_FALSE(WindowsUI::HasOpenWindows());
    EXPECT_EQ(shell->Mode(), MenuMode::None);
    EXPECT_EQ(shell->Screen(), nullptr);
    EXPECT_FALSE(Active(MenuMode::Leaderboard));
    EXPECT_FALSE(shell->navigationPanel->ActiveSelf());

    flow->CompleteBattle();
    EXPECT_EQ(shell->Mode(), MenuMode::Main);
    EXPECT_TRUE(Active(MenuMode::Main));
}

TEST_F(MenuShellTest, NavigationButtonsMarkTheCurrentModeAndTheSelectedOneCannotBePressed)
{
    SceneObject& nav = *shell->navigationPanel;
    auto& toShop = *nav.Find("ToShop")->Get<NavigationButton>();
    auto& shopButton = *nav.Find("ToShop")->Get<Button>();
    auto& toCollection = *nav.Find("ToCollection")->Get<NavigationButton>();
    auto& collectionButton = *nav.Find("ToCollection")->Get<Button>();
    // The states are read after a frame. Main is current and neither button links to it, so ToShop
    // is at Default while ToCollection keeps its authored Disabled.
    Frame();
    EXPECT_EQ(toShop.SelectorState(), NavigationButton::SelectorStates::Default);
    EXPECT_EQ(shopButton.State(), Button::ButtonStates::Normal);
    EXPECT_EQ(collectionButton.State(), Button::ButtonStates::Disabled);

    // Clicking the button itself also checks that NavigationButton hands its linked mode to the
    // shell.
    shopButton.DispatchClickEvent();
    EXPECT_EQ(shell->Mode(), MenuMode::Shop);
    Frame();
    EXPECT_EQ(toShop.SelectorState(), NavigationButton::SelectorStates::Selected);
    EXPECT_EQ(shopButton.State(), Button::ButtonStates::Disabled) << "the selected button has no hit area";
    EXPECT_EQ(shopButton.IconTextMode(), Button::IconTextModes::IconAndTextVertical);
    EXPECT_EQ(shopButton.IconSize(), toShop.selectedIconSize);

    // ToCollection links to this mode, so only its authored state keeps it from being selected.
    // ToShop loses the selection and must become pressable again.
    shell->SetMode(MenuMode::Collection);
    FinishSlides();
    EXPECT_EQ(toCollection.SelectorState(), NavigationButton::SelectorStates::Disabled)
        << "authored Disabled, never selected";
    EXPECT_EQ(toShop.SelectorState(), NavigationButton::SelectorStates::Default);
    EXPECT_EQ(shopButton.State(), Button::ButtonStates::Normal);
}

// The per-frame sign-in watch on the engine's clock.
TEST_F(MenuShellTest, AFailingSignInIsAskedAgainOnlyAfterAGrowingWait)
{
    // The sign-in state that the hooks report. They capture it by reference, so it is declared
    // before the watch and outlives it.
    struct Service {
        int requests = 0;
        bool identity = false;
        std::shared_ptr<AsyncOpResult> pending;
    } service;
    SignInWatch::Hooks hooks;
    hooks.tutorialRunning = [] { return false; };
    hooks.hasIdentity = [&] { return service.identity; };
    hooks.inRequest = [&] { return service.pending && !service.pending->Completed(); };
    // The watch and the service share one operation, so the test can complete or fail the very
    // request the watch is waiting for.
    hooks.requestSignIn = [&] {
        ++service.requests;
        service.pending = std::make_shared<AsyncOpResult>();
        return service.pending;
    };
    hooks.dataReady = [&] { return service.identity; };
    SignInWatch watch(this, hooks);

    // The first argument tells whether the main menu is showing, the second is the time in
    // seconds, so no real waiting is needed.
    watch.Frame(true, 0.0);
    watch.Frame(true, 0.1);
    EXPECT_EQ(service.requests, 1) << "the request in flight is not asked again";
    EXPECT_TRUE(Loading::IsActive());

    // The wait doubles with each failure up to a limit of 30: 2, 4, 8, 16, then 30 in place of 32,
    // and 30 again.
    const double expectedWaits[] = {2, 4, 8, 16, 30, 30};
    double now = 0.1;
    for (double wait : expectedWaits) {
        const int before = service.requests;
        service.pending->CompleteFail("FireBaseAuthFail");
        // The wait counts from the frame that notices the failure. In the first round that is 0.1,
        // so the next request is due at 2.1: the frame at 2.05 asks nothing, and the one at
        // exactly 2.1 must ask.
        watch.Frame(true, now);
        EXPECT_DOUBLE_EQ(watch.NextRequestAt(), now + wait);
        watch.Frame(true, now + wait - 0.05);
        EXPECT_EQ(service.requests, before) << "still waiting " << wait << " s";
        EXPECT_TRUE(Loading::IsActive()) << "the overlay stays while the data is not ready";
        now += wait;
        watch.Frame(true, now);
        EXPECT_EQ(service.requests, before + 1);
    }

    // The last round left a request in flight. Identity is set before it completes, so the next
    // frame finds both a success and the data ready.
    service.identity = true;
    service.pending->CompleteOk();
    watch.Frame(true, now);
    EXPECT_FALSE(Loading::IsActive());
    EXPECT_DOUBLE_EQ(watch.NextRequestAt(), 0.0) << "a success clears the wait";

    // One request at the start and six in the loop make 7. With the identity gone again, the frame
    // outside the menu adds none, and the one inside asks at once because the wait was cleared.
    service.identity = false;
    watch.Frame(false, now + 1);
    EXPECT_EQ(service.requests, 7) << "nothing outside the main menu";
    watch.Frame(true, now + 1);
    EXPECT_EQ(service.requests, 8);
}

} // namespace
} // namespace qel
