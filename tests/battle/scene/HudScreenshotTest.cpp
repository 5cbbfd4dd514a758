/*
 * Plays battles to chosen moments and saves a picture of each, once per screen size. The mulligan,
 * card and emote shots use a battle against the local authority, while the result panels come from
 * training battles that are ended in three different ways. Most checks only ask that the shot was
 * written or that an object is there. The mid-battle test goes further and reads pixels back to
 * see that no health badge is covered.
 */
#include "battle/scene/HudTestSupport.h"

#include "battle/board/BoardUIEvents.h"
#include "battle/complete/BattleCompleteUI.h"
#include "battle/history/HistoryPanelUI.h"
#include "battle/training/TrainingBattle.h"
#include "battle/view/CardExpandedUI.h"
#include "rules/board/Turn.h"
#include "rules/cards/Card.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace qel::test {
namespace {

// The size sets up the fixture's screen, and the name ends both the picture's file name and the
// test's name.
struct Screen {
    glm::ivec2 size;
    const char* name;
};

// The HUD as a player sees it, written to <build>/screenshots/battle/ for a person to look at,
// on a portrait phone and a landscape screen.
class HudScreenshotTest : public PointerHudFixture, public ::testing::WithParamInterface<Screen> {
protected:
    HudScreenshotTest() : PointerHudFixture(GetParam().size) {}
    // On the portrait screen "mulligan" becomes "hud_mulligan_1080x1920", so the two sizes do not
    // overwrite each other's pictures.
    std::string Name(const std::string& what) const { return "hud_" + what + "_" + GetParam().name; }
    void PastMulligan()
    {
        line0->Mulligan(*ClientBoard().Player1Hero(), nullptr, nullptr);
        line1->Mulligan(*authority->GetBoard().Player2Hero(), nullptr, nullptr);
        Settle();
    }
    // With `bots` true the local seat is played as well, so the battle can run to its end without
    // input. Waits up to 20 frames for the board to be attached.
    void Training(int seed, bool bots)
    {
        TrainingBattle::Options options;
        options.seed = seed;
        options.botPlaysLocalSeat = bots;
        training = TrainingBattle::Start(*engine, options);
        for (int i = 0; i < 20 && !(View() && View()->AttachedBoard()); ++i)
            Frame();
    }
    // The training battle was started on the fixture's engine, so it is released while the base
    // fixture's members still exist.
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

    // Every castle's and tower's health badge shows, not a hand card drawn over it: around its
    // number (above both lobes, below at the tip) the frame holds what it holds there on the
    // opponent's castle badge.
    const SurfacePtr frame = platform.renderer->Capture();
    ASSERT_TRUE(frame);
    // Screen y counts from the bottom and surface rows from the top, hence the flip: on a frame
    // 1920 high, y 0 is row 1919. A point off the frame gives -999, which differs from any real
    // colour by far more than the tolerance used below.
    const auto pixel = [&](const glm::vec3& world) {
        const InputVector3 at = ScreenOf(world);
        const int x = static_cast<int>(at.x), row = frame->h - 1 - static_cast<int>(at.y);
        if (x < 0 || row < 0 || x >= frame->w || row >= frame->h)
            return std::array<int, 3>{-999, -999, -999};
        const auto* p = static_cast<const Uint8*>(frame->pixels) + row * frame->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Each channel may differ by up to 40: 200 against 165 passes, while 200 against 150 in a
    // single channel fails the whole pixel.
    const auto near = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 40)
                return false;
        return true;
    };
    const glm::vec3 around[] = {{-0.17f, 0.2f, 0}, {0.17f, 0.2f, 0}, {0, -0.22f, 0}};
    const glm::vec3 reference = Find("BoardUI/OpponentUI/Hero/Health")->GetTransform().Position();
    for (const char* side : {"PlayerUI", "OpponentUI"})
        for (const char* building : {"Hero", "Tower Left", "Tower Right"}) {
            const std::string badge = std::string("BoardUI/") + side + "/" + building + "/Health";
            const glm::vec3 centre = Find(badge)->GetTransform().Position();
            int same = 0;
            for (const glm::vec3& offset : around)
                same += near(pixel(centre + offset), pixel(reference + offset)) ? 1 : 0;
            // One of the three points may differ, for instance where something small overlaps the
            // badge's edge; two differing points count as covered.
            EXPECT_GE(same, 2) << badge << " is covered";
        }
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
    // Set before the battle starts; the grid is later expected to hold one child for each of these
    // six.
    myLook.emotes = {"emote_hello", "emote_well_played", "emote_wow", "emote_oops", "emote_threaten", "emote_thanks"};
    StartBattle(23);
    PastMulligan();
    Tap("BoardUI/PlayerUI/EmotePanel/Toggle");
    Frame(2, true);
    EXPECT_TRUE(Shoot(Name("emote_panel")));
    SceneObject* grid = Find("BoardUI/PlayerUI/EmotePanel/List/Grid");
    ASSERT_EQ(grid->GetTransform().ChildCount(), 6);
    // Index 4 is the fifth cell. This tap brings up the player's own bubble, and the message below
    // the opponent's, so one shot shows both.
    Tap(ScreenOf(grid->GetTransform().GetChild(4)->Position()));
    client->UserMessage(ClientBoard().Player2Hero()->NetworkId(), R"({"emote":"emote_well_played"})");
    // Most of the way through the punch, before the bubbles shrink away.
    Frame(26, true);
    EXPECT_TRUE(Shoot(Name("emote_bubbles")));
    // Gives the bubbles time to go before the mute panel is opened and shot.
    Frame(60);
    Tap("BoardUI/OpponentUI/MuteToggle");
    Frame(2, true);
    EXPECT_TRUE(Shoot(Name("emote_mute")));
}

// Runs three training battles one after the other: played out by bots, surrendered, and completed
// with no winner. Each is released, and two frames run, before the next one starts.
TEST_P(HudScreenshotTest, ResultPanels)
{
    Training(3, true);
    bool ended = false;
    bus->Subscribe<BoardGameCompletedEvent>(
        MessageHandler<BoardGameCompletedEvent>::Keyed(this, "shot", [&ended](const BoardGameCompletedEvent&) { ended = true; }));
    // At most 108000 frames, which is thirty minutes at 60 frames a second, so a battle that never
    // completes cannot hang the test.
    for (int i = 0; i < 60 * 60 * 30 && !ended; ++i)
        Frame();
    Frame(60 * 6);
    Frame(2, true);
    Board& board = *training->Client().GetClientBoard();
    // The played-out battle can go either way, so the picture is named after the side that won.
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
    // A null winner on the client's own board stands for a draw, with no moves needed to reach
    // one.
    training->Client().GetClientBoard()->SetGameComplete(nullptr, GameCompleteReason::Default);
    Frame(30, true);
    EXPECT_TRUE(Shoot(Name("draw")));
}

// Each test above runs once per screen, under names such as "s1080x1920"; the names may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, HudScreenshotTest,
                         ::testing::Values(Screen{{1080, 1920}, "1080x1920"}, Screen{{1280, 720}, "1280x720"}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string("s") + info.param.name; });

} // namespace
} // namespace qel::test
