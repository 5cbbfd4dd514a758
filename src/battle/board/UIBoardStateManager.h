#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace qel {

class Board;
class Hero;
class IAction;

// The battle loop of one board view (created with it, owned by it). Each frame, while its view
// is the current one: the per-frame calls (the client mirror's hand-off), the animation runner,
// one step of the board's queue and of the card play in progress; then at most one confirmed
// move from the pending list enters the queue's hold list, and only when no card play runs and
// the queue is empty; when nothing is pending and the player may act, the turn ends by itself
// if "autoTurnEnd" is on and nothing in hand can be paid for.
//
// A board inconsistency from the queue or the card play is logged at Fatal and answered by the
// resynchronisation hook; the rest of that frame is skipped. The board is owned by the client
// mirror; the view detaches it (Prepare(nullptr)) before it goes. Main thread only.
class UIBoardStateManager {
public:
    using Clock = std::chrono::steady_clock;

    UIBoardStateManager();
    ~UIBoardStateManager();
    UIBoardStateManager(const UIBoardStateManager&) = delete;
    UIBoardStateManager& operator=(const UIBoardStateManager&) = delete;

    // Remembers the board (null: none) and listens to its completion and its queue.
    void Prepare(Board* board);
    Board* AttachedBoard() const { return _board; }

    // One frame of the battle.
    void Update();
    // The local player may act: a board, not complete, the local player's turn, and no end of
    // turn or end of game pending or queued.
    bool CanDoPlayActions() const;

    // The player's end-turn request to Player::BattleServer, at most one a second, only on the
    // local player's turn, with the connection up and no end of turn pending.
    static void RequestEndTurn();
    // Before a resynchronisation drops the mirror's board: cancels the card play in progress and
    // detaches the board view, so that nothing shown keeps the board that is about to go.
    static void LetGoOfShownBoard();

    std::vector<std::unique_ptr<IAction>> PendingActions;
    // A deque: a call may add another while it runs (that one runs from the next frame on).
    std::deque<std::function<void()>> CallOnUpdate;

    // Process-wide hooks, set by the client application (main thread only):
    // whether the player's "autoTurnEnd" setting is on (none: on);
    static inline std::function<bool()> AutoTurnEndSetting;
    // the answer to a board inconsistency (the battle session's resynchronisation); none: the
    // battle server's Reconnect.
    static inline std::function<void()> Resync;
    // The clock of the end-turn spacing (tests set a fake one); none: the steady clock.
    static inline std::function<Clock::time_point()> Now;
    // Forgets the last end-turn request (a new battle, tests).
    static void ResetEndTurnSpacing();

private:
    bool WaitForActions();
    void UpdateCurrentTryPlayCardAction();
    void HandleManaLeft();
    void OnResync();
    bool IsPending(bool (*match)(const IAction&)) const;

    void OnGameCompleted(Hero* const& winner);
    void Actions_OnBeforeActionStart(IAction* const& action);
    void Actions_OnActionComplete(IAction* const& action);

    // The board's handlers hold this weakly: they stop once the manager detaches the board or
    // goes (a board may outlive its attachment, and its handlers are never unsubscribed).
    struct Token {
        UIBoardStateManager* manager = nullptr;
    };
    Board* _board = nullptr; // owned by the client mirror
    std::shared_ptr<Token> _token;
};

} // namespace qel
