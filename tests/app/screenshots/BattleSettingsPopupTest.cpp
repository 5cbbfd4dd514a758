// The settings popup as the battle's settings button opens it, in a training battle driven by
// pointer taps only: it offers surrender, and surrendering there shows the defeat panel at once.
// Screenshots go to <build>/screenshots/battle/.
#include "battle/scene/HudTestSupport.h"

#include "app/AppTypes.h"
#include "app/popups/SettingsPopupUI.h"
#include "app/settings/PlayerGameSettings.h"
#include "battle/actions/NormalPlayerActions.h"
#include "battle/complete/BattleCompleteUI.h"
#include "battle/training/TrainingBattle.h"
#include "engine/sdl/render/SpriteRenderer.h"
#include "foundation/storage/DictionaryStorage.h"
#include "rules/board/Board.h"
#include "rules/presentation/IPlayerActions.h"
#include "ui/controls/Button.h"
#include "ui/windows/WindowsUI.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// One screen layout to run the test on. The size goes to the fixture's constructor, and the name
// ends up in both the screenshot files and the gtest suffix, so it must be unique among the values
// and hold only letters, digits or underscores.
struct Screen {
    glm::ivec2 size;
    const char* name;
};

// Owns what the battle needs besides the HUD itself: storage, the recording completion services
// and the player's actions. The test body starts the battle, because the constructor only prepares
// the shared context.
class BattleSettingsPopupTest : public PointerHudFixture, public ::testing::WithParamInterface<Screen> {
protected:
    BattleSettingsPopupTest() : PointerHudFixture(GetParam().size)
    {
        RegisterAppComponents(engine->Components());
        GameContext::Instance().Add<ILocalStorage>(std::make_shared<DictionaryStorage>(records));
        GameContext::Instance().Add<IBattleCompleteServices>(services);
        // Settings and player actions are reached through static calls and would outlast this
        // fixture, so both are set here and put back in the destructor.
        PlayerGameSettings::Reset();
        Player::SetPlayerActions(std::make_shared<NormalPlayerActions>());
    }
    ~BattleSettingsPopupTest() override
    {
        // The battle runs on the base fixture's engine, so it goes first, while the engine, the
        // context and the player actions are still there.
        battle.reset();
        Player::SetPlayerActions(nullptr);
        PlayerGameSettings::Reset();
    }
    std::string Name(const std::string& what) const { return "hud_" + what + "_" + GetParam().name; }
    // An empty reference counts as not visible. The hierarchy check also catches a button that is
    // active itself but sits under an inactive parent.
    static bool Visible(const Ref<Button>& button) { return button && button->Owner().ActiveInHierarchy(); }

    DictionaryStorage::Map records;
    std::shared_ptr<RecordingCompleteServices> services = std::make_shared<RecordingCompleteServices>();
    std::unique_ptr<TrainingBattle> battle;
};

TEST_P(BattleSettingsPopupTest, SurrenderFromTheSettingsPopupShowsTheDefeatPanelAtOnce)
{
    TrainingBattle::Options options;
    options.seed = 12;
    battle = TrainingBattle::Start(*engine, options);
    // Waits for the view to attach its board, for at most 30 frames, so that a battle that never
    // starts fails the test instead of hanging it.
    for (int i = 0; i < 30 && !(View() && View()->AttachedBoard()); ++i)
        Frame();
    Settle();
    Tap("MulliganPanel/Finish");
    Settle();
    Frame(60 * 4); // the turn's message gone

    Tap("SettingsButton");
    Frame(3, true);
    // Asserted rather than expected, since the lines below go through this pointer.
    SettingsPopupUI* popup = FindComponent<SettingsPopupUI>();
    ASSERT_NE(popup, nullptr) << "the settings button opened no popup";
    EXPECT_TRUE(Visible(popup->surrenderButton));
    EXPECT_FALSE(Visible(popup->supportButton));
    EXPECT_EQ(popup->tutorialButton->State(), Button::ButtonStates::Disabled);
    EXPECT_TRUE(Shoot(Name("settings_popup")));

    // While the popup is open the board under it takes no tap: the end-turn button stays.
    const Board& board = *battle->Client().GetClientBoard();
    // Read before the tap, so the comparison after 120 settling frames would show a turn change
    // that had to travel through the battle first.
    const int turn = board.GetTurn().TurnNumber();
    Tap("EndTurnPanel/EndTurnButton");
    Settle(120);
    EXPECT_EQ(board.GetTurn().TurnNumber(), turn);

    Tap(ScreenOf(popup->surrenderButton->Owner().GetTransform().Position()));
    // Through the battle's authority and back through the mirror, within these frames: no
    // destruction first, no delay.
    for (int i = 0; i < 10 && !Shown("BattleComplete"); ++i)
        Frame();
    ASSERT_TRUE(Shown("BattleComplete"));
    // Looked up afresh: the earlier popup pointer must not be used once the surrender tap has
    // closed the window.
    EXPECT_EQ(FindComponent<SettingsPopupUI>(), nullptr) << "the popup closed";
    EXPECT_TRUE(board.IsCompleted());
    EXPECT_EQ(board.CompleteReason(), GameCompleteReason::Surrender);
    // The local player is Player1, so giving up makes the other hero the winner.
    EXPECT_EQ(board.Winner(), board.Player2Hero());
    EXPECT_EQ(TextOf("BattleComplete/Banner/Text"), LocalizationService::Instance().GetValue("BattleComplete::Defeat"));
    EXPECT_EQ(Find("BattleComplete/Banner")->Get<SpriteRenderer>()->SpritePath().path, "Battle/Hud/banner_defeat");
    for (const char* star : {"Star0", "Star1", "Star2"})
        EXPECT_EQ(Find(std::string("BattleComplete/EnemyScore/") + star)->Get<SpriteRenderer>()->SpritePath().path,
                  "Battle/Hud/score_star");
    Frame(20, true);
    EXPECT_TRUE(Shoot(Name("defeat_from_settings")));
}

// The suffix becomes "s1080x1920" or "s1280x720", which gives one portrait and one landscape run
// with separate screenshots.
INSTANTIATE_TEST_SUITE_P(Screens, BattleSettingsPopupTest,
                         ::testing::Values(Screen{{1080, 1920}, "1080x1920"}, Screen{{1280, 720}, "1280x720"}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string("s") + info.param.name; });

} // namespace
} // namespace qel::test
