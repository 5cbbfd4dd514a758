/*
 * Drives a battle through its phases: Init fills both hands and arms the mulligan timer, Start and
 * End run the turns, and SetTurnNumber moves counters and clocks to where an authority says they
 * are. Init has to come before Start, which picks the hero by comparing with the first one.
 * Remaining times are computed from the stored start times, not from the armed call. That call
 * only reports to a sink that time is up; it does not end the turn itself.
 */
#include "rules/board/Turn.h"

#include "foundation/time/ClockService.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/board/ITurnTimerSink.h"
#include "rules/board/ManaPool.h"

#include <algorithm>
#include <stdexcept>

namespace qel {

namespace {

// The sink of a board whose host gave none: the firing becomes the board's own timer event.
class BoardEventTimerSink final : public ITurnTimerSink {
public:
    explicit BoardEventTimerSink(Board& board) : _board(board) {}
    void MulliganTimeElapsed() override { _board.Events.MulliganTimeElapsed.Dispatch(nullptr); }
    void TurnTimeElapsed(int turnNumber) override { _board.Events.TurnTimeElapsed.Dispatch(turnNumber); }

private:
    Board& _board;  // owns the turn that owns this sink
};

// Tells a handle that was never set from one whose sink has since been freed, which expired()
// cannot do. Ownership order makes only a handle that never shared an object equal to an empty
// one. Once the host frees its sink, a firing is therefore dropped and does not fall back to the
// board's own sink.
bool IsUnset(const std::weak_ptr<ITurnTimerSink>& sink)
{
    const std::weak_ptr<ITurnTimerSink> none;
    return !sink.owner_before(none) && !none.owner_before(sink);
}

} // namespace

Turn::Turn(Board& board)
    : _board(&board), _clockService(board.Env().clockService)
{
}

Turn::~Turn() { CancelTimer(); }

bool Turn::Logged() { return Board::IsLogged(Log::Severity::Debug); }

void Turn::Log(std::string_view message) const { _board->LogMessage(message, Log::Severity::Debug); }

std::int64_t Turn::Now() const
{
    if (_clockService == nullptr)
        throw std::logic_error("Turn: the board's environment has no clock service");
    return _clockService->GetTime();
}

void Turn::CancelTimer()
{
    // An id of 0 means that no call is armed, so cancelling twice does nothing more.
    if (_clockService != nullptr && _currentCallId != 0)
        _clockService->Cancel(_currentCallId);
    _currentCallId = 0;
}

void Turn::ArmTimer(std::optional<int> turnNumber, std::int64_t seconds)
{
    const GameEnvironment& env = _board->Env();
    std::weak_ptr<ITurnTimerSink> sink = env.timerSink;
    if (IsUnset(sink)) {
        // The board's own sink, made for the first timer armed without the host's.
        if (_eventSink == nullptr)
            _eventSink = std::make_shared<BoardEventTimerSink>(*_board);
        sink = _eventSink;
    }
    // Copied when the timer is armed, so that the callback reads nothing from the board's
    // environment when it fires.
    const bool report = env.needTimerEvents;
    // Overwrites the kept id, so a caller with a timer still running has to cancel it first or
    // lose the means to do so.
    _currentCallId = _clockService->RegisterCallDelta(
        [sink = std::move(sink), report, turnNumber](std::int64_t, const std::any&) {
            if (!report)
                return;
            // The lock keeps the sink alive for the length of the call; if the sink is already
            // gone, nothing happens.
            if (auto target = sink.lock()) {
                if (turnNumber)
                    target->TurnTimeElapsed(*turnNumber);
                else
                    target->MulliganTimeElapsed();
            }
        },
        std::any(), seconds);
}

Ticks Turn::Since(std::int64_t startTime) const
{
    return SaturatedDifference(Now(), startTime);
}

std::int64_t Turn::CurrentHeroTurnTime() const
{
    if (_currentHero == nullptr)
        return MAX_TURN_TIME;
    // Clamped on reading because the penalties increment the index without a bound: index 7 still
    // gives the last step, 10 seconds.
    const int index = std::clamp(_currentHero->turnTimeIndex, 0, static_cast<int>(TURN_TIME_STEPS.size()) - 1);
    return TURN_TIME_STEPS[static_cast<std::size_t>(index)];
}

void Turn::Init(Hero& firstHero)
{
    if (Logged())
        Log("Turn:Init start " + std::string(ToString(firstHero.Side())));
    _firstHero = &firstHero;
    _currentRound = 0;
    _movesCount = 0;
    _turnNumber = 0;
    _turnStatus = TurnStatus::Mulligan;
    DrawToFullHand(firstHero, nullptr);
    Hero* other = &firstHero == _board->Player1Hero() ? _board->Player2Hero() : _board->Player1Hero();
    DrawToFullHand(*other, nullptr);
    // Lets the end of the game reach Clear, which cancels the timer and drops the current hero.
    _board->Events.GameCompleted.Subscribe<&Turn::OnGameCompleted>(this);
    Log("Turn:Init beforeRegisterCallDelta");
    const std::int64_t now = Now();
    ArmMulliganTimer(MULLIGAN_TIME);
    _mulliganStartTime = now;
    if (Logged())
        Log("Turn:Init callId = " + std::to_string(_currentCallId));
}

std::vector<Card*> Turn::FillHand(Hero& hero)
{
    std::vector<Card*> drawn;
    DrawToFullHand(hero, &drawn);
    return drawn;
}

void Turn::DrawToFullHand(Hero& hero, std::vector<Card*>* drawn)
{
    DeckCardList& deck = hero.Deck();
    HandCardList& hand = hero.AttachedHand();
    if (Logged())  // the deck's text names every card
        Log("FillHand " + std::to_string(_board->Random.seed) + " " + deck.ToString());
    if (drawn != nullptr && hand.Count() < HandCardList::MaxCards && !deck.IsEmpty())
        drawn->reserve(static_cast<std::size_t>(std::min(HandCardList::MaxCards - hand.Count(), deck.Count())));
    while (hand.Count() < HandCardList::MaxCards && !deck.IsEmpty()) {
        std::shared_ptr<Card> card = deck.TakeNextCard(*_board);
        // Recorded before the move below empties the pointer.
        if (drawn != nullptr)
            drawn->push_back(card.get());
        hand.Add(std::move(card));
    }
}

std::optional<std::vector<Card*>> Turn::Start()
{
    CancelTimer();
    ++_turnNumber;
    Hero* other = _firstHero == _board->Player1Hero() ? _board->Player2Hero() : _board->Player1Hero();
    // Odd turns belong to the first hero, and each of them opens a round: turns 1 and 2 are round
    // 1, turn 3 starts round 2. The round has to advance before the mana gain below, which looks
    // up its row by CurrentRound.
    _currentHero = _turnNumber % 2 == 1 ? _firstHero : other;
    _movesCount = 0;
    if (Logged())
        Log("Turn: " + std::to_string(_turnNumber) + ":");
    if (_currentHero == _firstHero) {
        ++_currentRound;
        _board->CheckGameEnd();
    }
    // On this exit the turn number has already advanced and the old timer is cancelled, but no
    // card is drawn, no mana is gained and no new timer is armed.
    if (_board->IsCompleted())
        return std::nullopt;
    std::vector<Card*> drawn = FillHand(*_currentHero);
    _currentHero->GetManaPool().AddManaForNewTurn(*this);
    _turnStatus = TurnStatus::InProgress;
    _turnStartTime = Now();
    Log("Turn:Start beforeRegisterCallDelta");
    ArmTurnTimer(_turnNumber, CurrentHeroTurnTime());
    if (Logged())
        Log("Turn:Start callId = " + std::to_string(_currentCallId));
    _board->Events.TurnStart.Dispatch(drawn);
    return drawn;
}

void Turn::End()
{
    if (_currentHero != nullptr) {
        // An idle player pays with shorter turns: under 5 seconds left and no move turns his
        // 60-second step into 45 for the next turn. Ending early without a move costs nothing.
        if (GetRemainingTime() < 5.0f && _movesCount == 0)
            ++_currentHero->turnTimeIndex;
        for (GameEntity* entity : _board->Entities())
            if (auto* card = EntityAs<Card>(entity); card != nullptr && card->GetHero() == _currentHero)
                card->HandleEndTurn();
    }
    _turnStatus = TurnStatus::Ended;
}

void Turn::NotifyMove()
{
    ++_movesCount;
    if (_currentHero != nullptr && _currentHero->turnTimeIndex > 0) {
        // The index is reset before the remaining time is read, and the start time stays. At the
        // 45-second step with 20 seconds gone, the 25 left become 40, and the timer is armed again
        // for those 40.
        _currentHero->turnTimeIndex = 0;
        CancelTimer();
        ArmTurnTimer(_turnNumber, SaturatedNarrow<std::int64_t>(static_cast<double>(GetRemainingTime())));
    }
}

void Turn::SetTurnNumber(int turnNum, int timeLeft)
{
    if (Logged())
        Log("SetTurnNumber " + std::to_string(turnNum) + " " + std::to_string(timeLeft));
    _movesCount = 0;
    // The timer gets at least one second, while the start times below are worked out from timeLeft
    // as given.
    const std::int64_t armSeconds = std::max(timeLeft, 1);
    if (turnNum <= 0) {
        _currentRound = 0;
        _turnNumber = 0;
        _turnStatus = TurnStatus::Mulligan;
        CancelTimer();
        ArmMulliganTimer(armSeconds);
        // The start is placed so that the remaining time reads timeLeft: with 6 of 15 seconds
        // left, it lies 9 seconds in the past.
        _mulliganStartTime = Now() + SaturatedTicks(static_cast<std::int64_t>(timeLeft) - MULLIGAN_TIME).count();
    } else {
        _turnNumber = turnNum;
        _turnStatus = TurnStatus::InProgress;
        // Integer division pairs the turns: 1 and 2 give round 1, and 5 gives 4 / 2 + 1 = 3.
        _currentRound = (turnNum - 1) / 2 + 1;
        CancelTimer();
        ArmTurnTimer(turnNum, armSeconds);
        // Worked out from the current hero's step at this moment, or 60 without a hero. If the
        // step changes afterwards, the remaining time shifts by the difference.
        _turnStartTime = Now() + SaturatedTicks(static_cast<std::int64_t>(timeLeft) - CurrentHeroTurnTime()).count();
    }
}

float Turn::GetRemainingTime() const
{
    return static_cast<float>(CurrentHeroTurnTime()) - static_cast<float>(Seconds(Since(_turnStartTime)));
}

std::optional<Ticks> Turn::RemainingTime() const
{
    if (_turnStatus != TurnStatus::InProgress)
        return std::nullopt;
    const Ticks length = SaturatedTicks(CurrentHeroTurnTime());
    const Ticks elapsed = Since(_turnStartTime);
    return SaturatedDifference(length.count(), elapsed.count());
}

float Turn::GetMulliganRemainingTime() const
{
    return static_cast<float>(MULLIGAN_TIME) - static_cast<float>(Seconds(Since(_mulliganStartTime)));
}

float Turn::GetTotalTime() const
{
    return static_cast<float>(Seconds(Since(_mulliganStartTime)));
}

bool Turn::IsCurrentTurnFor(const Hero* h) const
{
    return _turnStatus == TurnStatus::InProgress && h != nullptr && h == _currentHero;
}

bool Turn::IsMyTurn() const
{
    return _turnStatus == TurnStatus::InProgress && _currentHero != nullptr && _currentHero == _board->Player1Hero();
}

bool Turn::SetTurnTime(std::int64_t seconds)
{
    if (_currentHero == nullptr)
        return false;
    const auto step = std::find(TURN_TIME_STEPS.begin(), TURN_TIME_STEPS.end(), seconds);
    if (step == TURN_TIME_STEPS.end())
        return false;
    // Only the step changes here: the start time stays, so the remaining time follows the new
    // length at once, and the armed timer is not touched.
    _currentHero->turnTimeIndex = static_cast<int>(step - TURN_TIME_STEPS.begin());
    return true;
}

void Turn::ReduceHeroTurnTime()
{
    if (_currentHero != nullptr)
        ++_currentHero->turnTimeIndex;
}

void Turn::Clear()
{
    // Status and counters keep their values; IsCurrentTurnFor and IsMyTurn still turn false,
    // because both need a current hero.
    _currentHero = nullptr;
    CancelTimer();
}

void Turn::OnGameCompleted(Hero* const&) { Clear(); }


}  // namespace qel
