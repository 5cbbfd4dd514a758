/*
 * Steps the battle scene frame by frame and checks what its update loop lets onto the client
 * board, and when. Confirmed moves wait in the view's pending list and pass from there into
 * BattleQueue, while a play held in CardPlaySlot keeps them out. Scripted actions write down the
 * frame they start in, so the tests compare order and spacing instead of game effects. Every test
 * begins after both mulligans with the local player to move, and replaces the static hooks of
 * UIBoardStateManager it depends on before it runs frames of its own.
 */
#include "battle/support/BattleSceneFixture.h"
#include "battle/support/ScriptedAnimation.h"

#include "battle/board/BoardUIEvents.h"
#include "battle/board/CardPlaySlot.h"
#include "battle/view/CardUI.h"
#include "battle/view/GameEntityUI.h"
#include "foundation/core/GameException.h"
#include "rules/abilities/AbilityExecutor.h"
#include "rules/actions/BaseAction.h"
#include "rules/actions/EndGameAction.h"
#include "rules/actions/EndTurnAction.h"
#include "rules/cards/HandCardList.h"
#include "rules/cards/PlayCard.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// An action that records the frame of its start and completes after `steps` updates (or
// throws a board inconsistency when it starts).
class StepAction final : public IAction {
public:
    // Keeps references to the log and the frame counter, so Start reads the counter's value at
    // that moment. Both must outlive the last call to Start.
    StepAction(std::vector<std::string>& log, std::string name, const int& frame, int steps = 2)
        : _log(log), _name(std::move(name)), _frame(frame), _steps(steps)
    {
    }
    ActionState GetState() const override { return _state; }
    void Start() override
    {
        // The entry has the form "first@2"; tests split it at the '@' to get the frame number
        // back.
        _log.push_back(_name + "@" + std::to_string(_frame));
        // The entry is written before the throw, so a failing start is still recorded, while
        // _state stays NotStarted.
        if (inconsistent)
            throw BoardInconsistencyException();
        _state = ActionState::Applying;
    }
    void Update() override
    {
        // Counts down before comparing: an action with 1 step completes in its first Update, one
        // with 5 in its fifth. Zero or less also completes in the first.
        if (--_steps <= 0)
            _state = ActionState::Completed;
    }
    // Set by the test before the action is moved into a queue, since the queue owns it from then
    // on.
    bool inconsistent = false;

private:
    std::vector<std::string>& _log;
    std::string _name;
    const int& _frame;
    int _steps;
    ActionState _state = ActionState::NotStarted;
};

// A card play of the local player that lasts while its animation plays.
class HeldPlay final : public BaseAction {
public:
    HeldPlay(Card& card, std::shared_ptr<ScriptedAnimation> animation) { Init(&card, nullptr, std::move(animation), nullptr); }

protected:
    // An empty result and no effect: the play occupies the slot but changes nothing on the board.
    std::any Apply() override { return {}; }
};

class BattleLoopTest : public BattleSceneFixture {
protected:
    void SetUp() override
    {
        StartBattle(11, 0);
        // Both mulligans finished: the local player's first turn.
        authority->Mulligan(0, "");
        authority->Mulligan(1, "");
        Settle();
        // A fatal failure in SetUp keeps the test body from running, so the tests may rely on it
        // being the local player's turn.
        ASSERT_TRUE(ClientBoard().GetTurn().IsMyTurn());
    }
    // Raises the counter before the frame runs, so an action that starts during the n-th counted
    // frame logs n, beginning with 1.
    void Count(int& frame)
    {
        ++frame;
        Frame();
    }
    // Empties the mana of the shown board only; the authority's hero keeps its own. The value is
    // read back from the pool so that the caller can assert it.
    int EmptyMana()
    {
        Hero& hero = *ClientBoard().Player1Hero();
        hero.GetManaPool().SetCurrentMana(0);
        return hero.GetManaPool().CurrentMana();
    }
};

TEST_F(BattleLoopTest, ConfirmedMovesEnterTheBoardOneAtATimeAndNeverInTheSameFrame)
{
    // With the setting off the loop asks for no end of turn by itself, so only the scripted moves
    // are in play.
    UIBoardStateManager::AutoTurnEndSetting = [] { return false; };
    std::vector<std::string> log;
    int frame = 0;
    // The first move is long and the second short: if both were let in together, the second would
    // start too close to the first for the check on the gap below.
    View()->AddPendingAction(std::make_unique<StepAction>(log, "first", frame, 5));
    View()->AddPendingAction(std::make_unique<StepAction>(log, "second", frame, 1));
    ASSERT_EQ(View()->PendingActions().size(), 2u);
    for (int i = 0; i < 20; ++i)
        Count(frame);
    ASSERT_EQ(log.size(), 2u);
    // The first is held in the frame it is taken and starts in the next; the second waits for
    // the first to leave the queue.
    const int first = std::stoi(log[0].substr(log[0].find('@') + 1));
    const int second = std::stoi(log[1].substr(log[1].find('@') + 1));
    EXPECT_EQ(log[0].substr(0, 5), "first");
    // The gap covers the five updates of the first move and at least one frame in which the second
    // is held after being taken. If the first starts in frame 2, the second may start in frame 8
    // at the earliest.
    EXPECT_GE(second - first, 6) << log[0] << " " << log[1];
    EXPECT_TRUE(View()->PendingActions().empty());
}

TEST_F(BattleLoopTest, AMoveWaitsInThePendingListWhileACardIsBeingPlayed)
{
    UIBoardStateManager::AutoTurnEndSetting = [] { return false; };
    Card& card = *ClientBoard().Player1Hero()->AttachedHand().Cards().front();
    // The play has to outlast the 30 frames below; the test ends it itself with Cancel.
    auto animation = std::make_shared<ScriptedAnimation>("held", 1000000);
    CardPlaySlot::Start(std::make_unique<HeldPlay>(card, animation));
    std::vector<std::string> log;
    int frame = 0;
    View()->AddPendingAction(std::make_unique<StepAction>(log, "move", frame, 1));
    for (int i = 0; i < 30; ++i)
        Count(frame);
    EXPECT_TRUE(log.empty()) << "a move entered the board during a card play";
    // Together with the empty log this shows that the move was neither started nor lost, only kept
    // waiting.
    EXPECT_EQ(View()->PendingActions().size(), 1u);
    // The play ends (the player let go of the card): the move goes in.
    CardPlaySlot::Current()->Cancel();
    // Ten frames leave room for the canceled play to leave the slot and for the move to be taken,
    // held and started.
    for (int i = 0; i < 10; ++i)
        Count(frame);
    EXPECT_EQ(CardPlaySlot::Current(), nullptr);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(BattleLoopTest, TheTurnPassingToTheOpponentCancelsTheCardPlayInThatFrame)
{
    UIBoardStateManager::AutoTurnEndSetting = [] { return false; };
    Card& card = *ClientBoard().Player1Hero()->AttachedHand().Cards().front();
    auto animation = std::make_shared<ScriptedAnimation>("held", 1000000);
    CardPlaySlot::Start(std::make_unique<HeldPlay>(card, animation));
    // Lets the play get under way first, so that the cancellation meets a running play and not one
    // that was just put in.
    Frame(3);
    BaseAction* play = CardPlaySlot::Current();
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->GetState(), ActionState::Canceled);
    // The end of the turn is confirmed: the player may no longer act.
    ASSERT_FALSE(authority->EndTurn(0, ClientBoard().GetTurn().TurnNumber()));
    // Exactly one frame: a cancellation that came a frame later would fail the test. Only the slot
    // is asked afterwards, because it owned the play and the raw pointer may be dangling by now.
    Frame();
    EXPECT_EQ(CardPlaySlot::Current(), nullptr) << "the play was not canceled";
}

TEST_F(BattleLoopTest, AutomaticEndOfTurnIsAskedAtMostOnceASecondAndOnlyWhenThePlayerMayAct)
{
    auto now = UIBoardStateManager::Clock::now();
    // Time stands still unless the test moves `now`, so any number of frames can run within the
    // same instant.
    UIBoardStateManager::Now = [&now] { return now; };
    line0->forward = false; // the echo never comes: the loop keeps asking
    bool setting = true;
    UIBoardStateManager::AutoTurnEndSetting = [&setting] { return setting; };
    ASSERT_EQ(EmptyMana(), 0);

    // The first request goes out at time 0 and the other frames add none. At 999 ms it is still
    // too early; 2 ms more make 1001 ms, and a single frame is enough for the second request.
    Frame(30);
    EXPECT_EQ(line0->endTurns, 1) << "asked every frame";
    now += std::chrono::milliseconds(999);
    Frame(5);
    EXPECT_EQ(line0->endTurns, 1);
    now += std::chrono::milliseconds(2);
    Frame();
    EXPECT_EQ(line0->endTurns, 2);

    // Each guard alone keeps the loop from asking.
    struct Guard {
        const char* name;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    // Each entry breaks one condition while the others hold, and undo restores it, so a failure
    // points at exactly one guard.
    const Guard guards[] = {
        {"the setting is off", [&] { setting = false; }, [&] { setting = true; }},
        {"the connection is down", [&] { line0->state = ServerState::Disconnected; },
         [&] { line0->state = ServerState::Connected; }},
        {"a card can be paid for", [&] { ClientBoard().Player1Hero()->GetManaPool().SetCurrentMana(10); },
         [&] { EmptyMana(); }},
    };
    for (const Guard& guard : guards) {
        guard.apply();
        const int before = line0->endTurns;
        // Two seconds exceed the one-second limit, so the limit cannot be what keeps the loop
        // quiet here.
        now += std::chrono::seconds(2);
        Frame(10);
        EXPECT_EQ(line0->endTurns, before) << guard.name;
        guard.undo();
    }
    now += std::chrono::seconds(2);
    Frame();
    // The count moves from 2 to 3: none of the guarded rounds sent a request, and lifting the
    // guards needs no more than one frame to take effect.
    EXPECT_EQ(line0->endTurns, 3) << "the loop no longer asks with every guard lifted";
    // The end of the turn is confirmed: pending, then queued, then the opponent's turn.
    ASSERT_FALSE(authority->EndTurn(0, ClientBoard().GetTurn().TurnNumber()));
    // The clock jumps past the limit before each frame, so the limit never holds a request back.
    // The count must stay at 3 both while the confirmed end of turn is on its way and during the
    // opponent's turn.
    for (int i = 0; i < 60; ++i) {
        now += std::chrono::seconds(2);
        Frame();
    }
    EXPECT_FALSE(ClientBoard().GetTurn().IsMyTurn());
    EXPECT_EQ(line0->endTurns, 3);
}

TEST_F(BattleLoopTest, ABoardInconsistencyGivesOneResynchronisationAndEndsTheFrame)
{
    UIBoardStateManager::AutoTurnEndSetting = [] { return false; };
    int resyncs = 0;
    // The hook only counts, so the board is not rebuilt and can still be examined after the
    // failure.
    UIBoardStateManager::Resync = [&resyncs] { ++resyncs; };
    std::vector<std::string> log;
    int frame = 0;
    auto bad = std::make_unique<StepAction>(log, "bad", frame);
    bad->inconsistent = true;
    // The failing action goes straight into the queue while the next one goes to the pending list,
    // so the exception comes before the loop would take the pending move.
    ClientBoard().BattleQueue.AddAction(std::move(bad), false);
    View()->AddPendingAction(std::make_unique<StepAction>(log, "next", frame, 1));
    GameLogCapture fatal(Log::Severity::Fatal);
    Count(frame);
    EXPECT_EQ(resyncs, 1);
    EXPECT_EQ(fatal.Count("BoardInconsistencyException"), 1u);
    // The rest of that frame did not run: the next move is still pending.
    EXPECT_EQ(View()->PendingActions().size(), 1u);
}

TEST_F(BattleLoopTest, APlayedCardWhoseAbilityIsCanceledGoesBackToTheHand)
{
    UIBoardStateManager::AutoTurnEndSetting = [] { return false; };
    Hero& hero = *ClientBoard().Player1Hero();
    hero.GetManaPool().SetCurrentMana(10);
    Card* card = nullptr;
    // There is no break, so the last card of the hand that is not a spell is chosen.
    for (const auto& c : hero.AttachedHand().Cards())
        if (!c->IsSpell())
            card = c.get();
    ASSERT_NE(card, nullptr);
    auto* view = dynamic_cast<CardUI*>(GameEntityUI::ViewOf(card));
    ASSERT_NE(view, nullptr);
    // No drag takes place here, so the state a played card has is set by hand; the return to Hand
    // below is then a real change.
    view->SetCardState(CardUI::State::Played);
    // The play's own ability execution is canceled before it runs.
    AbilityExecutor* play = PlayCard::Play(*card, hero.TableLeft());
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->IsPlayingCard());
    play->Cancel();
    std::vector<IAction*> completed;
    // Subscribed before any frame runs, so a completion reported while settling is caught.
    bus->Subscribe<BoardOnActionCompleteEvent>(MessageHandler<BoardOnActionCompleteEvent>::Keyed(this, "BoardOnActionCompleteEvent", [&completed](const BoardOnActionCompleteEvent& e) { completed.push_back(e.Action); }));
    Settle();
    EXPECT_EQ(view->CardState(), CardUI::State::Hand);
    EXPECT_FALSE(completed.empty());
}

TEST_F(BattleLoopTest, ACompletedBoardEmptiesItsQueueAndReportsNothingMore)
{
    UIBoardStateManager::AutoTurnEndSetting = [] { return false; };
    int completedGames = 0;
    int completedActions = 0;
    bus->Subscribe<BoardGameCompletedEvent>(MessageHandler<BoardGameCompletedEvent>::Keyed(this, "BoardGameCompletedEvent", [&completedGames](const BoardGameCompletedEvent&) { ++completedGames; }));
    bus->Subscribe<BoardOnActionCompleteEvent>(MessageHandler<BoardOnActionCompleteEvent>::Keyed(this, "BoardOnActionCompleteEvent", [&completedActions](const BoardOnActionCompleteEvent&) { ++completedActions; }));
    client->GameEnd(ClientBoard().Player2Hero()->GetPlayerData().Id(), "Surrender");
    Settle();
    EXPECT_TRUE(ClientBoard().IsCompleted());
    EXPECT_EQ(completedGames, 1);
    EXPECT_TRUE(ClientBoard().BattleQueue.IsEmpty());
    // Without listeners a later completion in the queue has no one to report to, which the late
    // action below confirms.
    EXPECT_EQ(ClientBoard().BattleQueue.OnActionComplete.Count(), 0u) << "the queue kept its listeners";
    // Nothing is reported for this board any more, and the player may not act.
    const int before = completedActions;
    std::vector<std::string> log;
    int frame = 0;
    // The action is added to a board that is already completed. Had the listeners stayed, its
    // completion within the five frames would raise completedActions above `before`.
    ClientBoard().BattleQueue.AddAction(std::make_unique<StepAction>(log, "late", frame, 1), false);
    Frame(5);
    EXPECT_EQ(completedActions, before);
    EXPECT_FALSE(View()->Manager().CanDoPlayActions());
    EXPECT_EQ(ends, 1);
}

} // namespace
} // namespace qel::test
