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
    // The hand cards' places on screen, left to right as drawn.
    std::vector<InputVector3> HandCards()
    {
        std::vector<InputVector3> places;
        for (CardUI* view : View()->ActiveCardUIs()) {
            Card* card = view->AttachedCard();
            if (card && card->GetHero() == Mirror().Player1Hero() && card->Location().CheckPosition(CardPosition::Hand))
                places.push_back(ScreenOf(view->Owner().GetTransform().Position()));
        }
        return places;
    }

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

    int plays = 0;
    int endTurns = 0;
    for (int step = 0; step < 4000 && !ended; ++step) {
        Settle(600);
        Frame(2);
        const Turn& turn = Mirror().GetTurn();
        if (turn.CurrentHero() != Mirror().Player1Hero() || turn.Status() != Turn::TurnStatus::InProgress) {
            Frame(30);
            continue;
        }
        // Drag the first card that fits the mana onto the left or right quarter; else end the turn.
        const int handBefore = static_cast<int>(HandCards().size());
        bool played = false;
        for (CardUI* view : View()->ActiveCardUIs()) {
            Card* card = view->AttachedCard();
            if (!card || card->GetHero() != Mirror().Player1Hero() || !card->Location().CheckPosition(CardPosition::Hand))
                continue;
            if (card->ManaCost() > Mirror().Player1Hero()->GetManaPool().CurrentMana())
                continue;
            const std::string quarter = plays % 2 == 0 ? "BoardUI/PlayerUI/TableLeft" : "BoardUI/PlayerUI/TableRight";
            Drag(ScreenOf(view->Owner().GetTransform().Position()), ScreenOf(quarter));
            Settle(600);
            played = static_cast<int>(HandCards().size()) < handBefore;
            break;
        }
        if (played) {
            ++plays;
            continue;
        }
        for (int wait = 0; wait < 60 && !Shown("EndTurnPanel/EndTurnButton"); ++wait)
            Frame();
        if (Mirror().GetTurn().CurrentHero() != Mirror().Player1Hero())
            continue;
        ASSERT_TRUE(Shown("EndTurnPanel/EndTurnButton")) << "step " << step << ", " << plays << " plays, turn " << turn.TurnNumber() << ", status " << static_cast<int>(turn.Status());
        Tap(ScreenOf("EndTurnPanel/EndTurnButton"));
        ++endTurns;
    }
    ASSERT_TRUE(ended) << plays << " plays, " << endTurns << " end turns";
    EXPECT_GT(endTurns, 2);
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
