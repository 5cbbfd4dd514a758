#pragma once

#include <any>
#include <string>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qel {

class Board;
class Card;
class ClockService;
class Hero;

// The rhythm of one battle: the mulligan phase, alternating turns of the first hero and the
// other, rounds of two turns, the hand refill and mana gain at each turn start, and the two
// timers. Clocks are in the clock service's 100-ns ticks. Owned by its board; runs on the
// board's thread, except the timer callbacks, which only read the environment flag and raise
// the timer event on the clock service's thread. At most one timer is armed at a time.
// A callback that is already running is not stopped by a cancel, so a host whose clock service
// fires on its own thread destroys a board only where no timer of it can be running (the
// battle server's timer handlers only queue a message for the match worker).
class Turn {
public:
    enum class TurnStatus : std::int32_t { None = 0, Mulligan = 1, Ended = 2, InProgress = 3 };

    static constexpr std::int64_t MAX_TURN_TIME = 60;
    static constexpr std::int64_t MULLIGAN_TIME = 15;
    static constexpr int MAX_ROUND = 15;
    static constexpr int SCORE_CHECK_ROUND = 10;
    static constexpr std::int64_t TICKS_IN_SECOND = 10'000'000;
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
    float GetMulliganRemainingTime() const;
    float GetTotalTime() const;
    bool IsCurrentTurnFor(const Hero* h) const;
    // InProgress and the current hero is Player1Hero (the local player on a client board).
    bool IsMyTurn() const;
    void ReduceHeroTurnTime();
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
    std::int64_t Now() const;
    void CancelTimer();
    void ArmMulliganTimer(std::int64_t seconds);
    void ArmTurnTimer(int turnNumber, std::int64_t seconds);
    void OnMulliganTimeEnd(std::int64_t time, const std::any& data);
    void OnTurnTimeEnd(std::int64_t time, const std::any& data);
    void OnGameCompleted(Hero* const& winner);
    void Log(const std::string& message) const;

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
};

}  // namespace qel
