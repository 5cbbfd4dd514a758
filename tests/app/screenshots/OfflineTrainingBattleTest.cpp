// An offline training battle as a player meets it, driven only by pointer events through
// IGameInput: the flow starts it as the menu does; the mulligan, drag plays and the end-turn
// button lead to the result panel, whose continue button returns to the main menu; the
// settings button's popup surrenders. Screenshots go to <build>/screenshots/battle/.
#include "battle/scene/HudTestSupport.h"

#include "app/AppTypes.h"
#include "app/flow/GameController.h"
#include "app/messages/BattleCompleteServices.h"
#include "app/popups/SettingsPopupUI.h"
#include "app/settings/PlayerGameSettings.h"
#include "battle/actions/NormalPlayerActions.h"
#include "battle/board/BoardUIEvents.h"
#include "battle/training/TrainingBattle.h"
#include "battle/view/CardUI.h"
#include "engine/animation/Animator.h"
#include "engine/sdl/render/SpriteRenderer.h"
#include "foundation/storage/DictionaryStorage.h"
#include "rules/board/Board.h"
#include "rules/board/Turn.h"
#include "bots/AIBotConfig.h"
#include "rules/cards/Card.h"
#include "rules/cards/HandCardList.h"
#include "ui/controls/Button.h"
#include "ui/loading/Loading.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// Runs the real flow controller over a training battle. The flow asks for the battle through a
// callback, the fixture owns it, and the flow's completion event releases it. Two clocks, endedAt
// and shownAt, let the tests measure the delay between the battle's end and the result panel.
class OfflineTrainingBattleTest : public PointerHudFixture {
protected:
    explicit OfflineTrainingBattleTest(glm::ivec2 screen = {1080, 1920}) : PointerHudFixture(screen)
    {
        RegisterAppComponents(engine->Components());
        GameContext::Instance().Add<ILocalStorage>(std::make_shared<DictionaryStorage>(records));
        PlayerGameSettings::Reset();
        Player::SetPlayerActions(std::make_shared<NormalPlayerActions>());
        BattleCompleteServices::EnsureRegistered();
        GameController::Services services;
        services.engine = engine.get();
        services.loadPlayerState = [] {};
        // The client's training start, on a seed of this test's choosing.
        services.startBotGame = [this](const GameController::Deck&, const BattleCustomization&, const AIBotConfig&) {
            // The seed is read when the flow calls back, not when the fixture is built, so
            // StartFromTheMenu has to set it first. The deck, customization and bot settings
            // passed by the flow are not used.
            TrainingBattle::Options options;
            options.seed = seed;
            battle = TrainingBattle::Start(*engine, options);
        };
        flow = std::make_unique<GameController>(std::move(services));
        // Leaving the result panel makes the flow raise this event, and that is where the battle
        // ends. References into its board are dead from then on.
        flow->OnBattleCompleted.Subscribe([this](const std::any&) { battle.reset(); });
        // Notes the engine time of the end, the zero point for the panel's delay.
        bus->Subscribe<BoardGameCompletedEvent>(MessageHandler<BoardGameCompletedEvent>::Keyed(
            this, "end", [this](const BoardGameCompletedEvent&) { endedAt = engine->Time().Time(); }));
        // When the result panel first shows, whatever the test is doing in that frame.
        watch = VantorMainThreadDispatcher::Instance().CallOnUpdate([this] {
            // Records only the first sighting after the end. Running on every update, it catches
            // the moment even while a helper such as PlayByPointer is stepping the frames.
            if (endedAt >= 0 && shownAt < 0 && Shown("BattleComplete"))
                shownAt = engine->Time().Time();
        });
    }
    ~OfflineTrainingBattleTest() override
    {
        // The watcher and the flow's handlers hold this fixture's address, so they are removed
        // before the members they use.
        VantorMainThreadDispatcher::SafeRemoveFromUpdate(watch);
        // The flow goes before the battle, since its completion handler reaches into the battle
        // member.
        flow.reset();
        battle.reset();
        Loading::HideAll();
        Player::SetPlayerActions(nullptr);
        PlayerGameSettings::Reset();
    }

    // The boot's end, the menu loaded, then the training start the menu's button asks for.
    void StartFromTheMenu(int battleSeed)
    {
        // Must come before the flow starts the battle, because the start callback reads it.
        seed = battleSeed;
        // The flow is told that loading began and ended, as at boot, and then has up to 120 frames
        // to reach the main menu.
        flow->NotifyLoadStart();
        flow->NotifyLoadComplete();
        for (int i = 0; i < 120 && flow->CurrentState() != GameController::State::MainMenu; ++i)
            Frame();
        ASSERT_EQ(flow->CurrentState(), GameController::State::MainMenu);
        flow->StartBotBattle({}, {}, bot);
        // Three things have to be there: the view, its attached board and the battle object. The
        // limit turns a start that never completes into a failed assertion below.
        for (int i = 0; i < 120 && !(View() && View()->AttachedBoard() && battle); ++i)
            Frame();
        ASSERT_NE(battle, nullptr);
        ASSERT_EQ(flow->CurrentState(), GameController::State::Battle);
        Settle();
        ASSERT_TRUE(Shown("MulliganPanel"));
    }

    // The client's copy of the board, which is what the player sees. It goes through the battle
    // pointer, so it may be called only between the start and the flow's completion event.
    Board& Mirror() { return *battle->Client().GetClientBoard(); }
    std::vector<CardUI*> OwnHand() { return PointerHudFixture::OwnHand(Mirror()); }
    void PlayToTheEnd()
    {
        // Plays until the end time is set. If the helper gives up earlier, endedAt is still -1 and
        // the assertion reports it.
        endTurns = PlayByPointer(Mirror(), [this] { return endedAt >= 0; }).endTurns;
        ASSERT_GE(endedAt, 0) << "the battle did not end";
    }
    bool Destroyed(const std::string& path) const
    {
        // A missing object, or one without an animator, reads as not destroyed.
        SceneObject* object = Find(path);
        Animator* animator = object ? object->Get<Animator>() : nullptr;
        return animator != nullptr && animator->GetBool("isDestroyed");
    }
    std::string SpriteOf(const std::string& path) const
    {
        SceneObject* object = Find(path);
        // The placeholder makes a missing object show up as a readable mismatch instead of a null
        // access.
        return object ? object->Get<SpriteRenderer>()->SpritePath().path : "<none>";
    }
    int FilledStars(const std::string& pad) const
    {
        int filled = 0;
        // Each comparison adds 0 or 1, so the result lies between 0 and 3.
        for (const char* star : {"Star0", "Star1", "Star2"})
            filled += SpriteOf("BattleComplete/" + pad + "/" + star) == "Battle/Hud/score_star";
        return filled;
    }
    static bool Visible(const Ref<Button>& button) { return button && button->Owner().ActiveInHierarchy(); }

    DictionaryStorage::Map records;
    std::unique_ptr<GameController> flow;
    std::unique_ptr<TrainingBattle> battle;
    AIBotConfig bot;
    int seed = 0;
    // Negative means not yet happened; engine time cannot be mistaken for it, even at zero.
    double endedAt = -1;
    double shownAt = -1;
    std::uint64_t watch = 0;
    int endTurns = 0;
};

TEST_F(OfflineTrainingBattleTest, AVictoryByPointerShowsThePanelFiveSecondsAfterTheCastleFellAndContinueOpensTheMenu)
{
    StartFromTheMenu(8); // a seed the scripted player wins by the castle
    // Two swaps: the mulligan is complete, its panel goes.
    ASSERT_GE(OwnHand().size(), 2u);
    TapCard(OwnHand()[0]);
    Settle();
    EXPECT_EQ(TextOf("MulliganPanel/Count"), "1/2");
    EXPECT_EQ(Mirror().Player1Hero()->AttachedHand().MulliganCount(), 1);
    // The hand is fetched again, because the first swap replaced a card and the earlier list may
    // no longer match.
    TapCard(OwnHand()[1]);
    Settle();
    EXPECT_EQ(Mirror().Player1Hero()->AttachedHand().MulliganCount(), 2);
    EXPECT_FALSE(Shown("MulliganPanel"));

    PlayToTheEnd();
    Board& board = Mirror();
    ASSERT_EQ(board.Winner(), board.Player1Hero());
    EXPECT_GT(endTurns, 2);
    Frame(2);
    EXPECT_TRUE(Destroyed("BoardUI/OpponentUI/Hero"));
    EXPECT_TRUE(Destroyed("BoardUI/OpponentUI/Tower Left"));
    EXPECT_TRUE(Destroyed("BoardUI/OpponentUI/Tower Right"));
    // Waits one second beyond the expected five, so a panel that never comes ends the loop and
    // fails the next assertion.
    while (shownAt < 0 && engine->Time().Time() < endedAt + 6)
        Frame();
    ASSERT_TRUE(Shown("BattleComplete"));
    // If the castle fell at 80.0, the panel may first show between 79.9 + 5 and 80.1 + 5 seconds.
    EXPECT_NEAR(shownAt - endedAt, 5.0, 0.1);
    Frame(2, true);
    EXPECT_EQ(SpriteOf("BattleComplete/Banner"), "Battle/Hud/banner_victory");
    EXPECT_EQ(TextOf("BattleComplete/Banner/Text"), LocalizationService::Instance().GetValue("BattleComplete::Victory"));
    EXPECT_EQ(FilledStars("MyScore"), 3);
    EXPECT_TRUE(Shoot("hud_training_victory_1080x1920"));

    // The board reference must not be used after this tap, since returning to the menu destroys
    // the battle.
    Tap("BattleComplete/Continue");
    for (int i = 0; i < 240 && flow->CurrentState() != GameController::State::MainMenu; ++i)
        Frame();
    EXPECT_EQ(flow->CurrentState(), GameController::State::MainMenu);
    EXPECT_EQ(engine->Scenes().ActiveScene().Name(), GameController::FIRST_SCENE);
    EXPECT_EQ(battle, nullptr) << "the flow ended the battle";
    EXPECT_EQ(Player::BattleServer(), nullptr);
}

TEST_F(OfflineTrainingBattleTest, ADrawShowsItsPanelAtOnce)
{
    StartFromTheMenu(65); // a seed that ends level
    // One swap, then the finish button.
    TapCard(OwnHand()[0]);
    Settle();
    EXPECT_EQ(TextOf("MulliganPanel/Count"), "1/2");
    // One of two swaps is still open, so here the button ends the mulligan, whereas in the victory
    // test the second swap does.
    Tap("MulliganPanel/Finish");
    Settle();
    EXPECT_FALSE(Shown("MulliganPanel"));

    PlayToTheEnd();
    Board& board = Mirror();
    // No winner at all is how a completed board reports a draw.
    ASSERT_EQ(board.Winner(), nullptr);
    for (int i = 0; i < 10 && !Shown("BattleComplete"); ++i)
        Frame();
    ASSERT_TRUE(Shown("BattleComplete"));
    // Both times come from the fixture's own handlers, so the frames spent in the loop above do
    // not distort the difference.
    EXPECT_LE(shownAt - endedAt, 0.05) << "shown within the end's frames";
    EXPECT_EQ(SpriteOf("BattleComplete/Banner"), "Battle/Hud/banner_draw");
    EXPECT_EQ(TextOf("BattleComplete/Banner/Text"), LocalizationService::Instance().GetValue("BattleComplete::Draw"));
}

struct Screen {
    glm::ivec2 size;
    const char* name;
};

// Reuses the whole offline flow at each listed size. gtest sets the parameter before it builds the
// fixture, so the constructor may already read it.
class SettingsInBattleTest : public OfflineTrainingBattleTest, public ::testing::WithParamInterface<Screen> {
protected:
    SettingsInBattleTest() : OfflineTrainingBattleTest(GetParam().size) {}
    std::string Name(const std::string& what) const { return "hud_" + what + "_" + GetParam().name; }
};

TEST_P(SettingsInBattleTest, SurrenderFromTheSettingsPopupShowsTheDefeatPanelAtOnce)
{
    StartFromTheMenu(12);
    Tap("MulliganPanel/Finish");
    Settle();
    Frame(60 * 4); // the turn's message gone

    Tap("SettingsButton");
    Frame(3, true);
    SettingsPopupUI* popup = FindComponent<SettingsPopupUI>();
    ASSERT_NE(popup, nullptr) << "the settings button opened no popup";
    EXPECT_TRUE(Visible(popup->surrenderButton));
    EXPECT_FALSE(Visible(popup->supportButton));
    EXPECT_EQ(popup->tutorialButton->State(), Button::ButtonStates::Disabled);
    EXPECT_TRUE(Shoot(Name("settings_popup")));

    // While the popup is open the board under it takes no tap: the end-turn button stays.
    const Board& board = Mirror();
    // The number before the blocked tap; an end of turn slipping through the popup would change
    // it.
    const int turn = board.GetTurn().TurnNumber();
    Tap("EndTurnPanel/EndTurnButton");
    Settle(120);
    EXPECT_EQ(board.GetTurn().TurnNumber(), turn);

    // The button is known by its component and not by a path, so its world position is converted
    // to a screen point for the tap.
    Tap(ScreenOf(popup->surrenderButton->Owner().GetTransform().Position()));
    // Through the battle's authority and back through the mirror, within the tap's frames: no
    // destruction first, no delay.
    for (int i = 0; i < 10 && !Shown("BattleComplete"); ++i)
        Frame();
    ASSERT_TRUE(Shown("BattleComplete"));
    EXPECT_LE(shownAt - endedAt, 0.05);
    EXPECT_EQ(FindComponent<SettingsPopupUI>(), nullptr) << "the popup closed";
    EXPECT_TRUE(board.IsCompleted());
    EXPECT_EQ(board.CompleteReason(), GameCompleteReason::Surrender);
    EXPECT_EQ(board.Winner(), board.Player2Hero());
    // Giving up ends the battle without bringing the hero down, which is why the panel has no
    // destruction to wait for.
    EXPECT_FALSE(Destroyed("BoardUI/PlayerUI/Hero"));
    EXPECT_EQ(SpriteOf("BattleComplete/Banner"), "Battle/Hud/banner_defeat");
    EXPECT_EQ(TextOf("BattleComplete/Banner/Text"), LocalizationService::Instance().GetValue("BattleComplete::Defeat"));
    EXPECT_EQ(FilledStars("EnemyScore"), 3);
    Frame(20, true);
    EXPECT_TRUE(Shoot(Name("defeat_from_settings")));
}

// Each size needs its own name, because the name separates both the test runs and their screenshot
// files.
INSTANTIATE_TEST_SUITE_P(Screens, SettingsInBattleTest,
                         ::testing::Values(Screen{{1080, 1920}, "1080x1920"}, Screen{{1280, 720}, "1280x720"}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string("s") + info.param.name; });

} // namespace
} // namespace qel::test
