#pragma once

#include "foundation/time/Ticks.h"

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class Board;
class Card;
class ClockService;
class Hero;
class ITurnTimerSink;

// The rhythm of one battle: the mulligan phase, alternating turns of the first hero and the
// other, rounds of two turns, the hand refill and mana gain at each turn start, and the two
// timers. Clocks are in the clock service's 100-ns ticks. Owned by its board; runs on the
// board's thread. At most one timer is armed at a time.
// A timer callback holds no pointer into the board: it carries the turn number it was armed
// for and a weak handle to the host's timer sink (GameEnvironment::timerSink), so a firing
// that a cancel came too late to stop, on the clock's thread, never runs inside a board being
// freed and needs no wait in the board's teardown. Without a host sink the firing raises the
// board's timer events through a sink the turn owns; that is sound only where the clock fires
// on the board's own thread.
class Turn {
public:
    enum class TurnStatus : std::int32_t { None = 0, Mulligan = 1, Ended = 2, InProgress = 3 };

    static constexpr std::int64_t MAX_TURN_TIME = 60;
    static constexpr std::int64_t MULLIGAN_TIME = 15;
    static constexpr int MAX_ROUND = 15;
    static constexpr int SCORE_CHECK_ROUND = 10;
    // Turn length in seconds by the hero's turnTimeIndex; the last step for higher indices.
    static constexpr std::array<std::int64_t, 6> TURN_TIME_STEPS{60, 45, 35, 30, 25, 10};

    explicit Turn(Board& board);  // board owns this turn
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn();

    // Starts the mulligan phase: both hands filled (first hero first), the mulligan timer armed.
    void Init(Hero& firstHero);
    // Starts the next turn and returns the cards drawn for it; nullopt when the battle ended at
    // the round's start check.
    std::optional<std::vector<Card*>> Start();
    void End();
    // Turn and clock as an authority reports them (0 or below: the mulligan phase).
    void SetTurnNumber(int turnNum, int timeLeft);
    // A card play: counts it and gives a penalised player his full turn back.
    void NotifyMove();

    float GetRemainingTime() const;
    // The running turn's time left (negative once over); none while no turn is in progress on
    // this board (the mulligan phase, between turns, before the first start).
    std::optional<Ticks> RemainingTime() const;
    float GetMulliganRemainingTime() const;
    float GetTotalTime() const;
    bool IsCurrentTurnFor(const Hero* h) const;
    // InProgress and the current hero is Player1Hero (the local player on a client board).
    bool IsMyTurn() const;
    void ReduceHeroTurnTime();
    // The authority's length of the running turn, in seconds: the current hero's turn length
    // becomes that step. False (nothing changed) without a current hero or for a length that is
    // not one of TURN_TIME_STEPS.
    bool SetTurnTime(std::int64_t seconds);
    // No current hero; the armed timer is cancelled.
    void Clear();

    Hero* CurrentHero() const { return _currentHero; }
    Hero* FirstHero() const { return _firstHero; }
    int CurrentRound() const { return _currentRound; }
    int MovesCount() const { return _movesCount; }
    int TurnNumber() const { return _turnNumber; }
    TurnStatus Status() const { return _turnStatus; }
    void SetStatus(TurnStatus status) { _turnStatus = status; }
    bool CanWinWithScore() const { return _currentRound > SCORE_CHECK_ROUND; }
    bool IsMaxRound() const { return _currentRound > MAX_ROUND; }
    // Seconds; 60 without a current hero.
    std::int64_t CurrentHeroTurnTime() const;

    // Hand refill of one hero (the cards drawn, in order).
    std::vector<Card*> FillHand(Hero& hero);

private:
    // FillHand's draws; the cards drawn are added to `drawn` unless it is null.
    void DrawToFullHand(Hero& hero, std::vector<Card*>* drawn);
    std::int64_t Now() const;
    void CancelTimer();
    // turnNumber none: the mulligan timer.
    void ArmTimer(std::optional<int> turnNumber, std::int64_t seconds);
    void ArmMulliganTimer(std::int64_t seconds) { ArmTimer(std::nullopt, seconds); }
    void ArmTurnTimer(int turnNumber, std::int64_t seconds) { ArmTimer(turnNumber, seconds); }
    // Now minus a start time, saturated.
    Ticks Since(std::int64_t startTime) const;
    void OnGameCompleted(Hero* const& winner);
    // Whether the board log keeps Debug lines: callers format their texts only then.
    static bool Logged();
    void Log(std::string_view message) const;

    Hero* _currentHero = nullptr;  // heroes are owned by the board
    int _currentRound = -1;
    int _movesCount = 0;
    int _turnNumber = -1;
    TurnStatus _turnStatus = TurnStatus::None;
    Board* _board;
    Hero* _firstHero = nullptr;
    ClockService* _clockService;  // owned by the host
    std::int64_t _turnStartTime = 0;
    std::int64_t _mulliganStartTime = 0;
    std::uint64_t _currentCallId = 0;
    // Raises the board's timer events when the host gave no sink; shared only so that armed
    // callbacks can hold it weakly.
    std::shared_ptr<ITurnTimerSink> _eventSink;
};

}  // namespace qel
