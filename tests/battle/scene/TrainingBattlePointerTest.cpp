#include "battle/scene/HudTestSupport.h"

#include "battle/board/BoardUIEvents.h"
#include "battle/complete/IBattleCompleteServices.h"
#include "battle/training/TrainingBattle.h"
#include "battle/view/CardUI.h"
#include "engine/camera/Camera.h"
#include "rules/board/Turn.h"
#include "rules/cards/HandCardList.h"
#include "battle/actions/NormalPlayerActions.h"
#include "battle/actions/TryPlayCardAction.h"
#include "battle/board/UIBoardStateManager.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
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

    // A training battle of `seed`, shown and settled in the battle view.
    void StartShown(int seed)
    {
        TrainingBattle::Options options;
        options.seed = seed;
        battle = TrainingBattle::Start(*engine, options);
        for (int i = 0; i < 30 && !(View() && View()->AttachedBoard()); ++i)
            Frame();
        Settle();
    }

    std::shared_ptr<RecordingCompleteServices> services = std::make_shared<RecordingCompleteServices>();
    std::unique_ptr<TrainingBattle> battle;
};

TEST_F(TrainingBattlePointerTest, MulliganPlaysAndEndTurnsByPointerUntilTheResultPanelThenContinue)
{
    bool ended = false;
    bus->Subscribe<BoardGameCompletedEvent>(
        MessageHandler<BoardGameCompletedEvent>::Keyed(this, "s1", [&ended](const BoardGameCompletedEvent&) { ended = true; }));
    StartShown(41);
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

// The battle loop answers a board inconsistency (a fatal refusal of a play) through the training
// battle's resynchronisation hook: the shown board is rebuilt from the authority while a card is
// being dragged, and the view never holds the board the mirror dropped.
TEST_F(TrainingBattlePointerTest, AResynchronisationDuringADragRebuildsTheShownBattle)
{
    StartShown(41);
    Tap(ScreenOf("MulliganPanel/Finish"));
    Settle();
    for (int i = 0; i < 60 * 120 && !(Mirror().GetTurn().IsMyTurn() &&
                                      Mirror().GetTurn().Status() == Turn::TurnStatus::InProgress); ++i)
        Frame();
    Settle(600);
    ASSERT_TRUE(Mirror().GetTurn().IsMyTurn());
    CardUI* dragged = nullptr;
    for (CardUI* view : View()->ActiveCardUIs())
        if (Card* card = view->AttachedCard(); card && card->GetHero() == Mirror().Player1Hero() &&
                                               card->Location().CheckPosition(CardPosition::Hand) &&
                                               card->ManaCost() <= Mirror().Player1Hero()->GetManaPool().CurrentMana())
            dragged = view;
    ASSERT_NE(dragged, nullptr) << "no card to drag";
    const std::string draggedId = dragged->AttachedCard()->NetworkId();
    // Press on the card and drag it over the own left quarter, and hold it there.
    const InputVector3 from = ScreenOf(dragged->Owner().GetTransform().Position());
    const InputVector3 to = ScreenOf("BoardUI/PlayerUI/TableLeft");
    input->position = from;
    input->held = true;
    Frame(2);
    for (int i = 1; i <= 10; ++i) {
        input->position = {from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10, 0};
        Frame();
    }
    ASSERT_NE(TryPlayCardAction::Current(), nullptr);
    // The rebuilt board may well be made at the freed one's address: count the view's attaches.
    int attaches = 0;
    bus->Subscribe<BattleBoardAttachedEvent>(MessageHandler<BattleBoardAttachedEvent>::Keyed(
        this, "attached", [&attaches](const BattleBoardAttachedEvent&) { ++attaches; }));

    ASSERT_TRUE(UIBoardStateManager::Resync);
    UIBoardStateManager::Resync();
    input->position = from;
    input->held = false;
    Frame(300); // the rebuilt battle is laid out and redrawn
    Settle(600);
    EXPECT_EQ(battle->MirrorStarts(), 2);
    EXPECT_EQ(TryPlayCardAction::Current(), nullptr);
    ASSERT_NE(battle->Client().GetClientBoard(), nullptr);
    EXPECT_EQ(View()->AttachedBoard(), battle->Client().GetClientBoard());
    EXPECT_EQ(attaches, 1) << "the view attached the rebuilt board once";
    const Card* card = dynamic_cast<const Card*>(Mirror().FindByNetId(draggedId));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->Location().CheckPosition(CardPosition::Hand));
    auto* view = dynamic_cast<CardUI*>(GameEntityUI::ViewOf(card));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CardState(), CardUI::State::Hand);
    std::string differences;
    EXPECT_EQ(battle->CompareBoards(&differences), 0) << differences;
}

} // namespace
} // namespace qel::test
