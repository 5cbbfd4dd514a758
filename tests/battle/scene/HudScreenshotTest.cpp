#include "battle/scene/HudTestSupport.h"

#include "battle/board/BoardUIEvents.h"
#include "battle/complete/BattleCompleteUI.h"
#include "battle/history/HistoryPanelUI.h"
#include "battle/training/TrainingBattle.h"
#include "battle/view/CardExpandedUI.h"
#include "rules/board/Turn.h"
#include "rules/cards/Card.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

struct Screen {
    glm::ivec2 size;
    const char* name;
};

// The HUD as a player sees it, written to <build>/screenshots/battle/ for a person to look at,
// on a portrait phone and a landscape screen.
class HudScreenshotTest : public PointerHudFixture, public ::testing::WithParamInterface<Screen> {
protected:
    HudScreenshotTest() : PointerHudFixture(GetParam().size) {}
    std::string Name(const std::string& what) const { return "hud_" + what + "_" + GetParam().name; }
    void PastMulligan()
    {
        line0->Mulligan(*ClientBoard().Player1Hero(), nullptr, nullptr);
        line1->Mulligan(*authority->GetBoard().Player2Hero(), nullptr, nullptr);
        Settle();
    }
    void Training(int seed, bool bots)
    {
        TrainingBattle::Options options;
        options.seed = seed;
        options.botPlaysLocalSeat = bots;
        training = TrainingBattle::Start(*engine, options);
        for (int i = 0; i < 20 && !(View() && View()->AttachedBoard()); ++i)
            Frame();
    }
    ~HudScreenshotTest() override { training.reset(); }
    std::unique_ptr<TrainingBattle> training;
};

TEST_P(HudScreenshotTest, MulliganMidBattleAndHistory)
{
    StartBattle(21);
    Frame(3, true);
    EXPECT_TRUE(Shoot(Name("mulligan")));
    PastMulligan();
    RandomMoveDriver::Options options;
    options.timerShare = 0;
    options.refusedShare = 0;
    RandomMoveDriver driver(*authority, 21, options);
    while (authority->GetBoard().GetTurn().TurnNumber() < 9 && driver.Step())
        Settle();
    Frame(40, true);
    EXPECT_TRUE(Shoot(Name("mid_battle")));
}

TEST_P(HudScreenshotTest, EnlargedCard)
{
    StartBattle(22);
    PastMulligan();
    auto shown = std::make_shared<const Card>(*AvailableCards::GetPlayableDescriptions().at(2));
    CardExpandedUI::ShowOverlay(shown);
    Frame(10, true);
    EXPECT_NE(CardExpandedUI::Overlay(), nullptr);
    EXPECT_TRUE(Shoot(Name("enlarged_card")));
}

TEST_P(HudScreenshotTest, EmotePanelBubblesAndMutePanel)
{
    myLook.emotes = {"emote_hello", "emote_well_played", "emote_wow", "emote_oops", "emote_threaten", "emote_thanks"};
    StartBattle(23);
    PastMulligan();
    Tap("BoardUI/PlayerUI/EmotePanel/Toggle");
    Frame(2, true);
    EXPECT_TRUE(Shoot(Name("emote_panel")));
    SceneObject* grid = Find("BoardUI/PlayerUI/EmotePanel/List/Grid");
    ASSERT_EQ(grid->GetTransform().ChildCount(), 6);
    Tap(ScreenOf(grid->GetTransform().GetChild(4)->Position()));
    client->UserMessage(ClientBoard().Player2Hero()->NetworkId(), R"({"emote":"emote_well_played"})");
    // Most of the way through the punch, before the bubbles shrink away.
    Frame(26, true);
    EXPECT_TRUE(Shoot(Name("emote_bubbles")));
    Frame(60);
    Tap("BoardUI/OpponentUI/MuteToggle");
    Frame(2, true);
    EXPECT_TRUE(Shoot(Name("emote_mute")));
}

TEST_P(HudScreenshotTest, ResultPanels)
{
    Training(3, true);
    bool ended = false;
    bus->Subscribe<BoardGameCompletedEvent>(
        MessageHandler<BoardGameCompletedEvent>::Keyed(this, "shot", [&ended](const BoardGameCompletedEvent&) { ended = true; }));
    for (int i = 0; i < 60 * 60 * 30 && !ended; ++i)
        Frame();
    Frame(60 * 6);
    Frame(2, true);
    Board& board = *training->Client().GetClientBoard();
    EXPECT_TRUE(Shoot(Name(board.Winner() == board.Player1Hero() ? "victory" : "defeat")));
    training.reset();
    Frame(2);

    Training(4, false);
    Frame(30);
    Player::BattleServer()->Surrender(nullptr);
    Frame(30, true);
    EXPECT_TRUE(Shoot(Name("defeat_surrender")));
    training.reset();
    Frame(2);

    Training(5, false);
    Frame(30);
    training->Client().GetClientBoard()->SetGameComplete(nullptr, GameCompleteReason::Default);
    Frame(30, true);
    EXPECT_TRUE(Shoot(Name("draw")));
}

INSTANTIATE_TEST_SUITE_P(Screens, HudScreenshotTest,
                         ::testing::Values(Screen{{1080, 1920}, "1080x1920"}, Screen{{1280, 720}, "1280x720"}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string("s") + info.param.name; });

} // namespace
} // namespace qel::test
