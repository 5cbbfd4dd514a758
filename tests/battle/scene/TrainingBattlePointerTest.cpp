#include "battle/scene/HudTestSupport.h"

#include "battle/board/BoardUIEvents.h"
#include "battle/complete/IBattleCompleteServices.h"
#include "battle/training/TrainingBattle.h"
#include "battle/view/CardUI.h"
#include "engine/camera/Camera.h"
#include "rules/board/Turn.h"
#include "rules/cards/HandCardList.h"
#include "battle/actions/NormalPlayerActions.h"
#include "rules/presentation/IPlayerActions.h"
#include "ui/support/UiTestSupport.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// A training battle played as a person plays it: only pointer events through IGameInput, read
// by the scene's tap controller; the test looks at the screen (where things are drawn) and at
// the shown board to decide, never calls into the views.
class TrainingBattlePointerTest : public PointerHudFixture {
protected:
    TrainingBattlePointerTest()
    {
        GameContext::Instance().Add<IBattleCompleteServices>(services);
        Player::SetPlayerActions(std::make_shared<NormalPlayerActions>());
    }
    ~TrainingBattlePointerTest() override
    {
        battle.reset();
        Player::SetPlayerActions(nullptr);
    }

    Board& Mirror() { return *battle->Client().GetClientBoard(); }

    std::shared_ptr<RecordingCompleteServices> services = std::make_shared<RecordingCompleteServices>();
    std::unique_ptr<TrainingBattle> battle;
};

TEST_F(TrainingBattlePointerTest, MulliganPlaysAndEndTurnsByPointerUntilTheResultPanelThenContinue)
{
    bool ended = false;
    bus->Subscribe<BoardGameCompletedEvent>(
        MessageHandler<BoardGameCompletedEvent>::Keyed(this, "s1", [&ended](const BoardGameCompletedEvent&) { ended = true; }));
    TrainingBattle::Options options;
    options.seed = 41;
    battle = TrainingBattle::Start(*engine, options);
    for (int i = 0; i < 30 && !(View() && View()->AttachedBoard()); ++i)
        Frame();
    Settle();
    ASSERT_TRUE(Shown("MulliganPanel"));

    // The finish button (a tapped card's swap is the action gate's to send).
    Tap(ScreenOf("MulliganPanel/Finish"));
    Settle();
    EXPECT_FALSE(Shown("MulliganPanel"));

    const PlayCount count = PlayByPointer(Mirror(), [&ended] { return ended; });
    ASSERT_TRUE(ended) << count.plays << " plays, " << count.endTurns << " end turns";
    EXPECT_GT(count.endTurns, 2);
    for (int i = 0; i < 60 * 7 && !Shown("BattleComplete"); ++i)
        Frame();
    ASSERT_TRUE(Shown("BattleComplete"));
    Frame(2, true);
    Shoot("hud_training_end_1080x1920");
    Tap(ScreenOf("BattleComplete/Continue"));
    EXPECT_EQ(services->completes, 1);
    EXPECT_GE(services->pulls, 1);
}

} // namespace
} // namespace qel::test
