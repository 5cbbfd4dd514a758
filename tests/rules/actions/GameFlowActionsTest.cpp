/*
 * Drives mulligans, turn ends, position updates and deaths through a board's battle queue and
 * checks the state they leave behind. A test queues an action, then calls Update once to stop
 * right after it was applied, with its follow-up actions still waiting, or Drain to let those run
 * as well. The clock moves only when a test advances it, so time can be made to pass between an
 * action and its consequences. Animations are recorded by a fake manager, which lets a test count
 * what would have been shown.
 */
#include "rules/AbilityTestBoard.h"

#include "rules/actions/ApplyAttackAction.h"
#include "rules/actions/EndTurnAction.h"
#include "foundation/core/GameException.h"
#include "rules/presentation/IAnimationManager.h"
#include "rules/actions/MulliganAction.h"
#include "rules/actions/MulliganCompleteAction.h"
#include "rules/presentation/ITableAnimation.h"
#include "rules/actions/StartTurnAction.h"
#include "rules/actions/UpdateCardsPositionsAction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qel::test {
namespace {

// Does nothing itself; it only carries the kind it was requested with, so that PlayAnimation can
// tell later which one it was handed.
class KindAnimation final : public ITableAnimation {
public:
    explicit KindAnimation(GameAnimationEnum kind) : kind(kind) {}
    void Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&) override {}
    bool Update() override { return false; }
    const GameAnimationEnum kind;
};

// Hands out one animation per request and remembers which ones were played, by whom.
class RecordingAnimations final : public IAnimationManager {
public:
    void PlayAnimation(const std::shared_ptr<ITableAnimation>& animation, GameEntity* source,
                       const std::vector<GameEntity*>&, const std::any&) override
    {
        // A null animation, which GetAnimationFor hands out, fails the cast as well and is not
        // recorded.
        if (auto* kind = dynamic_cast<KindAnimation*>(animation.get()))
            played.emplace_back(kind->kind, source);
    }
    bool IsPlaying(const ITableAnimation*) const override { return false; }
    void LockCardAnimation(const Card&, IExcludeCardAnimation*) override {}
    std::shared_ptr<ITableAnimation> GetGameAnimation(GameAnimationEnum animation,
                                                      const std::any&) override
    {
        return std::make_shared<KindAnimation>(animation);
    }
    std::shared_ptr<ITableAnimation> GetAnimationFor(Card&, const CardAbility&, bool) override
    {
        return nullptr;
    }
    int Played(GameAnimationEnum kind) const
    {
        int count = 0;
        for (const auto& entry : played)
            count += entry.first == kind ? 1 : 0;
        return count;
    }

    // In order of play. The sources are plain pointers, compared by identity and not owned.
    std::vector<std::pair<GameAnimationEnum, GameEntity*>> played;
};

class GameFlowActionsTest : public ::testing::Test {
protected:
    AbilityTestBoard t;
};

TEST_F(GameFlowActionsTest, RenumberingPutsTauntingCardsFirstNewestFirst)
{
    Card& a = t.PutOnTable(t.plain, *t.p1, CardPosition::TableLeft);
    Card& b = t.PutOnTable(t.plain, *t.p1, CardPosition::TableLeft);
    Card& c = t.PutOnTable(t.plain, *t.p1, CardPosition::TableLeft);
    Card& d = t.PutOnTable(t.plain, *t.p1, CardPosition::TableLeft);
    Card& other = t.PutOnTable(t.plain, *t.p2, CardPosition::TableLeft);
    Card& dying = t.PutOnTable(t.plain, *t.p2, CardPosition::TableLeft);
    // 7 is a marker that renumbering two cards would not produce; finding it unchanged afterwards
    // shows that dying cards are skipped and take no place in the count.
    dying.Location().Index = 7;
    dying.isDieing = true;

    b.AddStatus(Card::Status::Taunt); // each queues a position update
    d.AddStatus(Card::Status::Taunt);
    t.Drain();

    // The taunting cards b and d come out newest first (d 0, b 1), while the others keep their
    // order of placement behind them (a 2, c 3).
    EXPECT_EQ(d.Location().Index, 0);
    EXPECT_EQ(b.Location().Index, 1);
    EXPECT_EQ(a.Location().Index, 2);
    EXPECT_EQ(c.Location().Index, 3);
    EXPECT_EQ(other.Location().Index, 0);
    EXPECT_EQ(dying.Location().Index, 7);
    EXPECT_EQ(UpdateCardsPositionsAction::GetI(CardSide::Player2, false), 3);
}

TEST_F(GameFlowActionsTest, OnlyTheLastOfARunOfDeathsAnimates)
{
    RecordingAnimations animations;
    t.board->SetAnimations(&animations);
    auto sturdy = t.Creature("sturdy", 1, 1, 9);
    Card& survivor = t.PutOnTable(sturdy, *t.p2, CardPosition::TableLeft);
    std::vector<Card*> doomed;
    for (int i = 0; i < 3; ++i)
        doomed.push_back(&t.PutOnTable(t.plain, *t.p2, CardPosition::TableLeft));
    auto bomb = t.Creature("bomb", 1, 1, 1);
    // One use of this ability, aimed at the second player's left line, kills all three plain
    // cards, which makes their deaths one unbroken run.
    bomb->applyOnAttackTarget.push_back(Slot(std::make_shared<HitAbility>(), AreaOfEffect::Quarter, 2));
    Card& source = t.PutOnTable(bomb, *t.p1, CardPosition::TableLeft);

    CardAbility::ExecuteList(source, bomb->ApplyOnAttackTarget(), t.p2->TableLeft());
    t.Drain();
    // The fixture's board outlives the local recorder, so its pointer is taken back here, ahead of
    // the ASSERT that could leave the test early.
    t.board->SetAnimations(nullptr);

    // Exactly one entry must exist, otherwise the loop below could pass without having compared
    // anything.
    ASSERT_EQ(animations.Played(GameAnimationEnum::Death), 1);
    for (const auto& entry : animations.played) {
        if (entry.first == GameAnimationEnum::Death) {
            EXPECT_EQ(entry.second, doomed.back());
        }
    }
    // Skipping an animation must not skip the death itself: all three cards still reach the
    // graveyard.
    for (Card* card : doomed)
        EXPECT_EQ(card->Location().Position, CardPosition::Graveyard);
    EXPECT_EQ(t.board->GetTableCards(CardPosition::TableLeft, CardSide::Player2, false, false),
              std::vector<Card*>{&survivor});
    EXPECT_EQ(survivor.Location().Index, 0);
}

TEST_F(GameFlowActionsTest, NextTurnClockCountsFromWhenTheEndOfTurnArrived)
{
    struct Case {
        std::int64_t attacksTakeMs;
        int expectedSeconds;
    };
    // A turn has 60 seconds. Attacks of 3000 ms leave 57; counting from the turn change instead
    // would leave the full 60. Attacks of 3500 ms leave 56.5, which lround would take up to 57, so
    // the expected 56 needs GetRemainingTime to return less than 56.5 already.
    for (const Case c : {Case{3000, 57}, Case{3500, 56}}) {
        AbilityTestBoard board;
        Turn& turn = board.board->GetTurn();
        board.board->BattleQueue.AddAction(
            std::make_unique<EndTurnAction>(*board.board, 1, board.clock.GetTime()), false);
        board.board->BattleQueue.Update(); // applies: attacks queued, turn change waits
        EXPECT_EQ(turn.TurnNumber(), 1);
        // The time has to pass here, after the end was applied and before Drain changes the turn,
        // because only this gap tells the two possible starting points of the clock apart.
        board.clock.AdvanceMilliseconds(c.attacksTakeMs);
        board.Drain();
        EXPECT_EQ(turn.TurnNumber(), 2);
        EXPECT_EQ(turn.CurrentHero(), board.p2);
        EXPECT_EQ(static_cast<int>(std::lround(turn.GetRemainingTime())), c.expectedSeconds)
            << c.attacksTakeMs << " ms";
    }
}

TEST_F(GameFlowActionsTest, BattleEndingAtTheRoundStartQueuesNoNewTurn)
{
    Turn& turn = t.board->GetTurn();
    turn.SetTurnNumber(30, 40); // the last turn of round 15
    int startTurns = 0;
    // Counting as actions are added also catches a start turn that Drain has already run and
    // removed by the time the test looks.
    t.board->BattleQueue.OnActionAdded.Subscribe([&](IAction* const& action) {
        startTurns += dynamic_cast<StartTurnAction*>(action) ? 1 : 0;
    });
    // The action must name the running turn, 30, or it would be ignored like the one in the next
    // test.
    t.board->BattleQueue.AddAction(std::make_unique<EndTurnAction>(*t.board, 30, t.clock.GetTime()),
                                   false);
    t.Drain();
    EXPECT_TRUE(t.board->IsCompleted()); // round 16 with equal scores: a draw
    EXPECT_EQ(t.board->Winner(), nullptr);
    EXPECT_EQ(startTurns, 0);
    EXPECT_EQ(turn.CurrentRound(), 16);
}

TEST_F(GameFlowActionsTest, EndOfAnotherTurnDoesNothing)
{
    auto end = std::make_unique<EndTurnAction>(*t.board, 5, t.clock.GetTime());
    // Asked before the move below, which leaves this pointer empty.
    EXPECT_FALSE(end->IsValidEndTurnAction());
    t.board->BattleQueue.AddAction(std::move(end), false);
    t.Drain();
    EXPECT_EQ(t.board->GetTurn().TurnNumber(), 1);
    EXPECT_EQ(t.board->GetTurn().CurrentHero(), t.p1);
}

TEST_F(GameFlowActionsTest, EndOfTurnAttacksRunLeftLineThenRightEachToItsEnd)
{
    std::vector<std::string> journal;
    auto attacker = t.Creature("attacker", 1, 1, 5);
    // Two abilities per card show that a card finishes its whole list before the next one begins;
    // interleaved attacks would write strike, strike, strike and then the follows. With Self as
    // the area each card is its own target, hence the same id on both sides of the arrow.
    attacker->applyOnAttackTarget.push_back(
        Slot(std::make_shared<TouchAbility>("strike", false, &journal), AreaOfEffect::Self));
    attacker->applyOnAttackTarget.push_back(
        Slot(std::make_shared<TouchAbility>("follow", false, &journal), AreaOfEffect::Self));
    // The cards are placed in the reverse of the expected order, right line first, so that order
    // of placement cannot produce the right journal by accident.
    Card& right = t.PutOnTable(attacker, *t.p1, CardPosition::TableRight);
    Card& leftSecond = t.PutOnTable(attacker, *t.p1, CardPosition::TableLeft);
    Card& leftFirst = t.PutOnTable(attacker, *t.p1, CardPosition::TableLeft);
    // Set by hand so that the card placed last stands first in its line.
    leftFirst.Location().Index = 0;
    leftSecond.Location().Index = 1;
    t.PutOnTable(attacker, *t.p2, CardPosition::TableLeft); // the other side does not attack

    t.board->BattleQueue.AddAction(std::make_unique<EndTurnAction>(*t.board, 1, t.clock.GetTime()),
                                   false);
    t.Drain();

    std::vector<std::string> expected;
    for (Card* card : {&leftFirst, &leftSecond, &right}) {
        expected.push_back("strike " + card->NetworkId() + "->" + card->NetworkId());
        expected.push_back("follow " + card->NetworkId() + "->" + card->NetworkId());
    }
    // The lists must match exactly, so an entry from the second player's card would fail the test
    // too.
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(t.board->GetTurn().TurnNumber(), 2);
}

// Looks at the waiting actions without running them, so it tells something only between an Update
// and the Drain that follows; afterwards the start turn has been worked off.
int QueuedStartTurns(const Board& board)
{
    int count = 0;
    for (IAction* action : board.BattleQueue.FullQueue())
        count += dynamic_cast<StartTurnAction*>(action) ? 1 : 0;
    return count;
}

TEST(MulliganActionsTest, ConfirmedMulligansStartTheFirstTurnWhenBothAreDone)
{
    // The argument leaves the first turn unstarted, which keeps the board in the mulligan phase.
    AbilityTestBoard t(false);
    Board& board = *t.board;
    // Taken while the card is still in the hand; the pointer is used again after the mulligan has
    // moved the card to the graveyard.
    Card* returned = t.p1->AttachedHand().Cards().front().get();

    MulliganAction unknown(t.p1, "1_Card_99");
    // Start is called directly so that the exception reaches the test. A mulligan refused by the
    // rules goes through the queue further down and leaves its error in the action's Result
    // instead.
    EXPECT_THROW(unknown.Start(), BoardInconsistencyException);
    MulliganAction noHero(nullptr, "");
    EXPECT_THROW(noHero.Start(), BoardInconsistencyException);

    board.BattleQueue.AddAction(std::make_unique<MulliganAction>(t.p1, returned->NetworkId()),
                                false);
    board.BattleQueue.AddAction(std::make_unique<MulliganAction>(t.p1, ""), false);
    board.BattleQueue.Update(); // first mulligan applied: no turn yet
    EXPECT_EQ(QueuedStartTurns(board), 0);
    t.Drain();
    EXPECT_EQ(returned->Location().Position, CardPosition::Graveyard);
    // Both actions so far belong to the first player, so the phase has to stay open for the
    // second.
    EXPECT_EQ(board.GetTurn().Status(), Turn::TurnStatus::Mulligan);

    board.BattleQueue.AddAction(std::make_unique<MulliganAction>(t.p2, ""), false);
    // This mulligan completes the pair: a single Update both moves the turn to InProgress and
    // queues one start turn.
    board.BattleQueue.Update();
    EXPECT_EQ(board.GetTurn().Status(), Turn::TurnStatus::InProgress);
    EXPECT_EQ(QueuedStartTurns(board), 1);
    t.Drain();

    // A refused mulligan fails its action with the rule's error.
    auto late = std::make_unique<MulliganAction>(t.p2, "");
    // The queue takes ownership of the action, so a plain pointer is kept for reading the result,
    // which happens before Drain moves the queue on.
    MulliganAction* lateAction = late.get();
    board.BattleQueue.AddAction(std::move(late), false);
    board.BattleQueue.Update();
    const GameError* error = BaseAction::AsError(lateAction->Result());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Code(), "PlayError::WrongTurnError");
    t.Drain();
}

TEST(MulliganActionsTest, MulliganTimeEndStartsTheFirstTurnOnce)
{
    AbilityTestBoard t(false);
    Board& board = *t.board;
    board.BattleQueue.AddAction(std::make_unique<MulliganCompleteAction>(board), false);
    board.BattleQueue.Update();
    EXPECT_EQ(board.GetTurn().TurnNumber(), 1);
    EXPECT_EQ(QueuedStartTurns(board), 1);
    t.Drain();

    // The first start turn was worked off by Drain, so a count of 0 after this second completion
    // speaks for this action alone: with turn 1 running it must neither queue another start nor
    // advance the number.
    board.BattleQueue.AddAction(std::make_unique<MulliganCompleteAction>(board), false);
    board.BattleQueue.Update();
    EXPECT_EQ(QueuedStartTurns(board), 0);
    EXPECT_EQ(board.GetTurn().TurnNumber(), 1);
    t.Drain();
}

} // namespace
} // namespace qel::test
