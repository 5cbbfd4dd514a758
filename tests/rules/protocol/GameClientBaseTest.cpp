/*
 * Drives one client mirror for seat 0 against an authority in the same process. Moves are made on
 * the authority, their echoes reach the mirror as pending actions, and Settle works these off
 * before boards or logs are compared. The tests pin down when a start keeps the board and when it
 * builds a new one, which ends of turn are taken, how the end of a game is read, and how far a
 * headless drive runs the pending actions. A kept board is told from a new one by its address and
 * by the count of new boards.
 */
#include "rules/protocol/GameClientBase.h"

#include "rules/CardSetTestSupport.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"

#include "rules/board/Board.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/actions/IAction.h"
#include "rules/actions/MulliganCompleteAction.h"
#include "rules/actions/StartGameAction.h"
#include "rules/board/Turn.h"
#include "rules/board/BoardComparison.h"
#include "rules/support/BattleHarness.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// A mirror that counts the boards it had to give up.
class CountingMirror final : public GameClientBase {
public:
    CountingMirror(BattleHost& host, PlayerData& local, PlayerData& other)
        : GameClientBase("Mirror", host.Env(), local, other) {}
    // The first board counts too: 1 after the first start, 2 after one rebuild.
    int newBoards = 0;
    using GameClientBase::HandleEndTurn;

protected:
    void HandleNeedNewBoard() override { ++newBoards; }
};

// Completes as soon as it starts and notes that it did.
class NoteAction final : public IAction {
public:
    // Keeps a reference to the caller's list, so the list has to outlive the queued actions.
    NoteAction(std::vector<int>& started, int number) : _started(started), _number(number) {}
    // Goes straight from NotStarted to Completed within Start, so Update has nothing to do.
    ActionState GetState() const override { return _done ? ActionState::Completed : ActionState::NotStarted; }
    void Start() override {
        _started.push_back(_number);
        _done = true;
    }
    void Update() override {}

private:
    std::vector<int>& _started;
    int _number;
    bool _done = false;
};

// Each test gets a battle that has been started and settled but is still in the mulligan. The
// decks and the seed are fixed, so it is the same battle in each test.
class GameClientBaseTest : public ::testing::Test {
protected:
    GameClientBaseTest() {
        // The mirror was constructed with these two objects before they had ids. The ids must be
        // in place before the start below, which builds the board's players from them.
        local.SetId("seat0");
        other.SetId("seat1");
        authority.StartMirror(mirror, 0);
        authority.Attach(mirror);
        Settle();
    }

    // One pass leaves the last action running in the board's queue, so it takes several. The limit
    // of 1,000 turns an action that never completes into a failed check instead of a hang. The
    // mirror needs a board here, so after DropData a start has to come first.
    void Settle() {
        for (int i = 0; i < 1000 && (mirror.HasPendingActions() || !mirror.GetClientBoard()->BattleQueue.IsEmpty());
             ++i) {
            mirror.ProcessAllPendingActionsImmediately();
        }
    }

    // Takes the oldest pending action off the mirror.
    std::unique_ptr<IAction> TakePending() {
        // Stays null when the mirror hands over nothing, which the callers' casts turn into a
        // failed check. A taken action belongs to the test and is never run by the mirror.
        std::unique_ptr<IAction> taken;
        mirror.ProcessPendingAction([&](std::unique_ptr<IAction> action) { taken = std::move(action); });
        return taken;
    }

    // Both players keep their hands; turn 1 (seat 0) ends; turn 2 runs.
    void PlayToTurnTwo() {
        // The authority's calls return something that tests false when the move is accepted. A
        // failed ASSERT in this helper leaves only the helper; the calling test goes on.
        ASSERT_FALSE(authority.Mulligan(0, ""));
        ASSERT_FALSE(authority.Mulligan(1, ""));
        ASSERT_FALSE(authority.EndTurn(0, 1));
        Settle();
        ASSERT_EQ(mirror.GetClientBoard()->GetTurn().TurnNumber(), 2);
    }

    // Static because it is called while the fixture's members are still being initialized. Taking
    // the first ten instead of a random choice keeps the decks the same from run to run.
    static std::vector<std::string> FirstTenPlayable() {
        std::vector<std::string> ids;
        const auto playable = AvailableCards::GetPlayableCards();
        for (const auto& card : playable->Cards()) {
            if (ids.size() < 10) ids.push_back(card->Description()->UniqueKind());
        }
        return ids;
    }

    // The order of these members matters: the authority's initializer reads the playable cards and
    // uses the host, and the mirror is built from the host and both players. Destruction runs the
    // other way round.
    AuthoredCardSet cards;
    BattleHost host;
    Authority authority{host, FirstTenPlayable(), FirstTenPlayable(), 4711, 0};
    PlayerData local;
    PlayerData other;
    CountingMirror mirror{host, local, other};
};

TEST_F(GameClientBaseTest, FirstStartBuildsTheBoardAndQueuesAFreshStart) {
    EXPECT_EQ(mirror.newBoards, 1);
    ASSERT_NE(mirror.GetClientBoard(), nullptr);
    EXPECT_EQ(mirror.GetClientBoard()->GetTurn().Status(), Turn::TurnStatus::Mulligan);
    EXPECT_EQ(mirror.GetClientBoard()->Player1Hero()->GetPlayerData().Id(), "seat0");
    EXPECT_EQ(BoardComparison::Compare(*mirror.GetClientBoard(), authority.GetBoard(), {BoardComparison::Depth::Strict, false}), 0);
}

TEST_F(GameClientBaseTest, RejoinWithTheSameLogKeepsTheBoardAndQueuesAContinuedStartWithoutHistory) {
    PlayToTurnTwo();
    const Board* before = mirror.GetClientBoard();
    // A copy, so the mirror has to find the logs equal by content and not by address.
    RestoreLog same = authority.Log();
    // Turn 9 and 3 seconds are wrong on purpose: had they been applied, the checks for turn 2 and
    // for more than 50 seconds would fail. No decks are needed, since no board is built.
    mirror.GameStart(0, 0, nullptr, nullptr, authority.Seed(), 9, 3, &same);
    EXPECT_EQ(mirror.GetClientBoard(), before);
    EXPECT_EQ(mirror.newBoards, 1);
    // The turn number and time the authority sent are not applied to a kept board.
    EXPECT_EQ(before->GetTurn().TurnNumber(), 2);
    EXPECT_GT(before->GetTurn().GetRemainingTime(), 50.0F);
    auto start = TakePending();
    const auto* startGame = dynamic_cast<StartGameAction*>(start.get());
    ASSERT_NE(startGame, nullptr);
    EXPECT_TRUE(startGame->IsContinued());
    EXPECT_FALSE(startGame->PlayHistory().has_value());
}

TEST_F(GameClientBaseTest, RejoinAfterAMissedMoveRebuildsFromTheSeedAndReplaysTheWholeLog) {
    ASSERT_FALSE(authority.Mulligan(0, ""));
    authority.SkipNextEchoTo(mirror);
    ASSERT_FALSE(authority.Mulligan(1, ""));  // the mirror misses this one
    ASSERT_FALSE(authority.EndTurn(0, 1));
    Settle();
    // Equal logs would give the index of the last entry, for example 2 for three entries. Anything
    // else shows that the skipped echo made the logs part, which the rest of the test depends on.
    ASSERT_NE(mirror.CurrentLog()->CalcEqualIndex(authority.Log()), authority.Log().LogLength() - 1);

    authority.StartMirror(mirror, 0);
    EXPECT_EQ(mirror.newBoards, 2);
    auto start = TakePending();
    const auto* startGame = dynamic_cast<StartGameAction*>(start.get());
    ASSERT_NE(startGame, nullptr);
    EXPECT_TRUE(startGame->IsContinued());
    ASSERT_TRUE(startGame->PlayHistory().has_value());
    // The log also holds the mulligans, but only the end of turn 1 appears as an event in the
    // history.
    ASSERT_EQ(startGame->PlayHistory()->events.size(), 1u);
    EXPECT_EQ(std::get<RestoreLog::PlayHistory::TurnEnd>(startGame->PlayHistory()->events[0]).turnNum, 1);
    EXPECT_FALSE(mirror.HasPendingActions());  // what was pending belonged to the old board
    Settle();
    // The last flag is true because this board came from a replay of the log, unlike the one in
    // the first test.
    EXPECT_EQ(BoardComparison::Compare(*mirror.GetClientBoard(), authority.GetBoard(), {BoardComparison::Depth::Strict, true}), 0);
    EXPECT_EQ(mirror.CurrentLog()->BuildSerializedData(), authority.Log().BuildSerializedData());
}

TEST_F(GameClientBaseTest, AnEndOfTurnIsAcceptedOnceAndOnlyInOrder) {
    PlayToTurnTwo();
    // Logs the end of turn 2 and queues its action without waiting for the authority.
    mirror.HandleEndTurn(2);  // the local timer ran out first
    EXPECT_EQ(mirror.CurrentLog()->TurnEnds(), 2);
    EXPECT_TRUE(mirror.HasPendingActions());
    Settle();
    // StartTurn(n) reports the end of turn n - 1. Two ends are logged, so 3 repeats the second, 5
    // would be the fourth with the third missing, and 2 repeats the first. All three are dropped
    // without an action or a log entry.
    mirror.StartTurn(3);  // the authority's "endturn" for the same turn
    mirror.StartTurn(5);  // one that skips an end
    mirror.StartTurn(2);  // an old one
    EXPECT_FALSE(mirror.HasPendingActions());
    EXPECT_EQ(mirror.CurrentLog()->TurnEnds(), 2);
    EXPECT_EQ(mirror.GetClientBoard()->GetTurn().TurnNumber(), 3);
}

TEST_F(GameClientBaseTest, TheAuthoritysEndOfMulliganQueuesTheCompletionAndLogsNothing) {
    // Two empty ids mark the end of the mulligan as a whole, not one player's choice, so no entry
    // may appear in the log.
    mirror.Mulligan("", "");
    EXPECT_EQ(mirror.CurrentLog()->LogLength(), 0);
    auto action = TakePending();
    EXPECT_NE(dynamic_cast<MulliganCompleteAction*>(action.get()), nullptr);
}

TEST_F(GameClientBaseTest, GameEndReadsTheReasonByNameAndTheWinnerById) {
    struct Case {
        const char* winner;
        const char* reason;
        const char* expectedWinner;
        GameCompleteReason expectedReason;
    };
    // The second case shows that the case of the letters does not matter, the third that an
    // unknown reason becomes Default, and the last that an unknown winner id leaves the board
    // without a winner.
    const Case cases[] = {
        {"seat1", "Surrender", "seat1", GameCompleteReason::Surrender},
        {"seat0", "disconnect", "seat0", GameCompleteReason::Disconnect},
        {"seat0", "Nonsense", "seat0", GameCompleteReason::Default},
        {"nobody", "Error", nullptr, GameCompleteReason::Error},
    };
    for (const auto& c : cases) {
        // The board of the previous case is already completed, so each case starts over on a new
        // one.
        mirror.DropData();
        authority.StartMirror(mirror, 0);
        Settle();
        mirror.GameEnd(c.winner, c.reason);
        Settle();
        const Board& board = *mirror.GetClientBoard();
        ASSERT_TRUE(board.IsCompleted()) << c.reason;
        EXPECT_EQ(board.CompleteReason(), c.expectedReason) << c.reason;
        if (c.expectedWinner == nullptr) {
            EXPECT_EQ(board.Winner(), nullptr) << c.reason;
        } else {
            ASSERT_NE(board.Winner(), nullptr) << c.reason;
            EXPECT_EQ(board.Winner()->GetPlayerData().Id(), c.expectedWinner) << c.reason;
        }
    }
}

TEST_F(GameClientBaseTest, HeadlessDriveRunsAllButTheLastPendingAction) {
    std::vector<int> started;
    for (int i = 1; i <= 3; ++i) mirror.AddPendingAction(std::make_unique<NoteAction>(started, i));
    mirror.ProcessAllPendingActionsImmediately();
    // The third action has left the pending list but waits unstarted in the board's queue, where
    // the second call picks it up. This is why Settle checks both places.
    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    EXPECT_FALSE(mirror.HasPendingActions());
    EXPECT_FALSE(mirror.GetClientBoard()->BattleQueue.IsEmpty());
    mirror.ProcessAllPendingActionsImmediately();
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3}));
}

TEST_F(GameClientBaseTest, DropDataMakesTheNextStartAFirstStart) {
    PlayToTurnTwo();
    mirror.DropData();
    EXPECT_EQ(mirror.GetClientBoard(), nullptr);
    EXPECT_EQ(mirror.CurrentLog(), nullptr);
    mirror.PlayCard("1_Card_5", "");  // nothing to play on: ignored
    EXPECT_FALSE(mirror.HasPendingActions());

    authority.StartMirror(mirror, 0);
    auto start = TakePending();
    const auto* startGame = dynamic_cast<StartGameAction*>(start.get());
    ASSERT_NE(startGame, nullptr);
    // There was no board before, so the start is not a continued one, although it carries a
    // history. A rebuild over an existing board gives both.
    EXPECT_FALSE(startGame->IsContinued());
    ASSERT_TRUE(startGame->PlayHistory().has_value());
    Settle();
    EXPECT_EQ(BoardComparison::Compare(*mirror.GetClientBoard(), authority.GetBoard(), {BoardComparison::Depth::Strict, true}), 0);
}

}  // namespace
}  // namespace qel::test
