/*
 * Runs a whole battle inside one process, with an authority board that decides and mirrors that
 * follow. A move goes through RestoreLog's apply rules on the authority's board; if accepted, it
 * is logged and echoed to the mirrors, and a refused one is neither. A mirror joins by receiving
 * the authority's state, move log included, in its packed wire form. Time passes by moving the
 * host's clock and running its timers, and a seeded driver picks random moves, timeouts and
 * deliberately refused moves. The deck helpers draw random decks for such battles.
 */
#include "rules/simulation/LocalBattle.h"

#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/cards/PlayCard.h"
#include "rules/protocol/SerializationUtils.h"
#include "rules/board/Turn.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qel {
namespace {

using namespace GameDataSerialization;

// There is no default case; a value outside the four names falls through to the last return.
std::string ReasonName(GameCompleteReason reason) {
    switch (reason) {
        case GameCompleteReason::Default:
            return "Default";
        case GameCompleteReason::Surrender:
            return "Surrender";
        case GameCompleteReason::Disconnect:
            return "Disconnect";
        case GameCompleteReason::Error:
            return "Error";
    }
    return "Default";
}

std::shared_ptr<DeckCardList> DeckOf(const std::vector<std::string>& ids) {
    return std::shared_ptr<DeckCardList>(CardDescriptionData::FromCardList(ids));
}

// Rounds up so that the clock reaches the deadline instead of stopping short of it: 12.3 gives 13
// and 12.0 stays 12. The minimum of 1 makes the clock move even when no time is left.
std::int64_t WholeSecondsUp(float seconds) {
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(seconds)));
}

}  // namespace

// The environment is built on the addresses of the host's clock service and provider, so the host
// must outlive whatever is built from it.
GameEnvironment BattleHost::Env(NetworkIdProvider ids) { return GameEnvironment(&clockService, ids, &provider); }

LocalMirror::LocalMirror(BattleHost& host, std::string name, std::string localId, std::string otherId) {
    _local.SetId(std::move(localId));
    // The id is read back from the player data because the parameter has been moved from.
    _local.SetName("name_" + _local.Id());
    _other.SetId(std::move(otherId));
    _other.SetName("name_" + _other.Id());
    _client = std::make_unique<GameClientBase>(std::move(name), host.Env(), _local, _other);
}

// Repeats because processing the actions can leave more work on the action list or the battle
// queue. The board is fetched on each pass and may be null, in which case the pending actions
// alone decide. The call limit turns an endless exchange into an exception.
void LocalMirror::Settle() {
    for (int calls = 0;; ++calls) {
        Board* board = _client->GetClientBoard();
        if (!_client->HasPendingActions() && (board == nullptr || board->BattleQueue.IsEmpty())) return;
        if (calls > 10000) throw std::runtime_error("mirror does not settle");
        _client->ProcessAllPendingActionsImmediately();
    }
}

// The seats need their ids and decks before the board is built from them, and the random seed is
// set before the turn is initialised, so that draws from then on depend on it. The id lists are
// kept as well, because State sends decks as ids.
LocalAuthority::LocalAuthority(BattleHost& host, std::vector<std::string> deck0, std::vector<std::string> deck1, int seed,
                     int firstPlayer)
    : _host(host), _deck0(std::move(deck0)), _deck1(std::move(deck1)), _seed(seed), _firstPlayer(firstPlayer) {
    _seat0.SetId(PlayerId(0));
    _seat0.SetName("name_" + PlayerId(0));
    _seat0.SetDeck(DeckOf(_deck0));
    _seat1.SetId(PlayerId(1));
    _seat1.SetName("name_" + PlayerId(1));
    _seat1.SetDeck(DeckOf(_deck1));
    _board = std::make_unique<Board>(host.Env(NetworkIdProvider(CardSide::Player1)), _seat0, _seat1);
    _board->SetName("Authority");
    _board->SetKeepsRecords(false);  // nothing here animates or prints the authority's moves
    _board->Random.SetSeed(seed);
    // The timer callbacks just note what fired; RunOutTimer acts on the notes after the timers
    // have run. They capture `this`, so the authority must stay at its address while the board can
    // raise events.
    _board->Events.MulliganTimeElapsed.Subscribe([this](const std::nullptr_t&) { _mulliganTimerFired = true; });
    _board->Events.TurnTimeElapsed.Subscribe([this](const int& turnNum) { _turnTimersFired.push_back(turnNum); });
    _board->GetTurn().Init(SeatHero(firstPlayer));
}

LocalAuthority::~LocalAuthority() { _board->Dispose(); }

Hero& LocalAuthority::SeatHero(int seat) { return *_board->SeatHero(seat); }

// Describes the battle as seen from one seat: for seat 1, myDeck is deck 1 and otherDeck is deck
// 0.
GameStateData LocalAuthority::State(int seat) const {
    GameStateData state;
    state.id = -1;
    state.startData.index = seat;
    state.startData.firstPlayer = _firstPlayer;
    state.startData.seed = _seed;
    for (const auto& id : Deck(seat)) state.startData.myDeck.emplace_back(id);
    for (const auto& id : Deck(1 - seat)) state.startData.otherDeck.emplace_back(id);
    const Turn& turn = _board->GetTurn();
    if (turn.Status() == Turn::TurnStatus::Mulligan) {
        // Turn number 0 stands for the mulligan, the same meaning RestoreLog::Reapply gives it.
        state.turnNum = 0;
        state.timeLeft = static_cast<std::int32_t>(turn.GetMulliganRemainingTime());
    } else {
        state.turnNum = std::max(turn.TurnNumber(), 0);
        // The cast drops the fraction, so 29.7 seconds left are sent as 29.
        state.timeLeft = static_cast<std::int32_t>(turn.GetRemainingTime());
    }
    state.restoreLog = _log.BuildSerializedData();
    state.turnTime = _sendTurnTimes ? RunningTurnTime(*_board) : 0;
    return state;
}

void LocalAuthority::StartMirror(IClientInterface& mirror, int seat) const {
    // Packing and unpacking gives the mirror just what the wire format carries, with nothing
    // shared with the authority. Reading the result without a test relies on the payload not being
    // empty; an unreadable one throws.
    const auto state = SerializationUtils::Deserialize<GameStateData>(SerializationUtils::Serialize(State(seat)));
    DeliverGameState(mirror, *state);
}

void LocalAuthority::Echo(const std::function<void(IClientInterface&)>& message) {
    for (IClientInterface* mirror : _mirrors) {
        if (mirror != _skip) message(*mirror);
    }
    // The skip holds for one message. When a move causes two, such as a turn end followed by a
    // game end, the mirror left out of the first still receives the second.
    _skip = nullptr;
}

// Called after the end of turn was applied: turnNum names the turn that ended, while the turn time
// is read from a board that has already moved on.
void LocalAuthority::EchoTurnEnd(int turnNum) {
    TurnEndData echo(turnNum);
    echo.nextTurnTime = _sendTurnTimes ? RunningTurnTime(*_board) : 0;
    Echo([&](IClientInterface& m) { DeliverTurnEnd(m, echo); });
    EchoGameEndIfCompleted();
}

// Called after moves that may have ended the battle; the flag keeps the result from being sent
// twice. With no winner the id is empty.
void LocalAuthority::EchoGameEndIfCompleted() {
    if (!_board->IsCompleted() || _endSent) return;
    _endSent = true;
    const Hero* winner = _board->Winner();
    const std::string winnerId = winner != nullptr ? winner->GetPlayerData().Id() : std::string();
    const std::string reason = ReasonName(_board->CompleteReason());
    Echo([&](IClientInterface& m) { m.GameEnd(winnerId, reason); });
}

GameError LocalAuthority::Mulligan(int seat, const std::string& cardId) {
    const std::string heroId = SeatHero(seat).NetworkId();
    GameError error = RestoreLog::ApplyMulligan(*_board, heroId, cardId);
    if (error) return error;
    _log.LogMulligan(heroId, cardId);
    Echo([&](IClientInterface& m) { m.Mulligan(heroId, cardId); });
    // ApplyMulligan refuses outside the mulligan, so a turn in progress here means that this very
    // move completed it. The message with two empty ids tells the mirrors so, as it does when the
    // timer ends the mulligan.
    if (_board->GetTurn().Status() == Turn::TurnStatus::InProgress) {
        Echo([](IClientInterface& m) { m.Mulligan("", ""); });
    }
    return {};
}

// The log has no entry kind for a surrender, so mirrors learn of it through the game end message
// alone. The win goes to the other seat.
GameError LocalAuthority::Surrender(int seat) {
    if (_board->IsCompleted()) return GameError::DEFAULT_ERROR;
    _board->SetGameComplete(&SeatHero(1 - seat), GameCompleteReason::Surrender);
    EchoGameEndIfCompleted();
    return {};
}

GameError LocalAuthority::PlayCard(const std::string& cardId, const std::string& targetId) {
    GameError error = RestoreLog::ApplyPlayCard(*_board, cardId, targetId);
    if (error) return error;
    _log.LogPlayCard(cardId, targetId);
    Echo([&](IClientInterface& m) { m.PlayCard(cardId, targetId); });
    EchoGameEndIfCompleted();
    return {};
}

GameError LocalAuthority::EndTurn(int seat, int turnNum) {
    GameError error = RestoreLog::ApplyEndTurn(*_board, SeatHero(seat).NetworkId(), turnNum);
    if (error) return error;
    _log.LogEndTurn();
    EchoTurnEnd(turnNum);
    return {};
}

// Returns whether a timer fired, which is not the same as a turn having ended: the apply rules may
// still refuse a timeout.
bool LocalAuthority::RunOutTimer() {
    const Turn& turn = _board->GetTurn();
    if (turn.Status() == Turn::TurnStatus::Mulligan) {
        _host.clock.AdvanceSeconds(WholeSecondsUp(turn.GetMulliganRemainingTime()));
    } else if (turn.Status() == Turn::TurnStatus::InProgress) {
        _host.clock.AdvanceSeconds(WholeSecondsUp(turn.GetRemainingTime()));
    } else {
        return false;
    }
    // Earlier notes are dropped right before the timers run, so that what is found afterwards
    // comes from this call.
    _mulliganTimerFired = false;
    _turnTimersFired.clear();
    _host.RunTimers();
    const bool fired = _mulliganTimerFired || !_turnTimersFired.empty();
    // The end by timer is not logged; a replay infers it from the next play or end of turn, or
    // from the turn number.
    if (_mulliganTimerFired && RestoreLog::ApplyTimerMulliganEnd(*_board)) {
        Echo([](IClientInterface& m) { m.Mulligan("", ""); });
    }
    for (const int turnNum : _turnTimersFired) {
        // Looked up again for each timeout, because ending a turn changes the current hero. The
        // number noted by the timer lets the check refuse a timeout for a turn that is already
        // over.
        const Hero* current = _board->GetTurn().CurrentHero();
        if (current == nullptr) continue;
        if (!RestoreLog::ApplyEndTurn(*_board, current->NetworkId(), turnNum)) {
            _log.LogEndTurn();
            EchoTurnEnd(turnNum);
        }
    }
    return fired;
}

RandomMoveDriver::RandomMoveDriver(LocalAuthority& authority, std::uint32_t seed, Options options)
    : _authority(authority), _random(seed), _options(options) {}

// Returns false only when the battle was already complete. `accepted` tells whether the step moved
// the battle on; it stays false for a deliberately refused move.
bool RandomMoveDriver::Step(bool* accepted) {
    Board& board = _authority.GetBoard();
    bool ok = false;
    if (board.IsCompleted()) {
        if (accepted != nullptr) *accepted = false;
        return false;
    }
    Turn& turn = board.GetTurn();
    // The second roll is drawn only if the first one fails, so the timer share applies to what
    // remains: with shares 0.1 and 0.2, the roll picks the timer in 0.9 * 0.2 = 18% of steps.
    // Adding or reordering rolls changes the whole battle that a seed gives.
    if (_random.UnitRoll() < _options.refusedShare) {
        TryRefusedMove();
    } else if (_random.UnitRoll() < _options.timerShare ||
               (turn.Status() != Turn::TurnStatus::Mulligan && turn.Status() != Turn::TurnStatus::InProgress)) {
        ok = _authority.RunOutTimer();
    } else if (turn.Status() == Turn::TurnStatus::Mulligan) {
        std::vector<int> open;
        for (int seat = 0; seat < 2; ++seat) {
            if (!_authority.SeatHero(seat).AttachedHand().IsMulliganCompleted()) open.push_back(seat);
        }
        // At least one seat is open, because the mulligan ends as soon as both hands are complete.
        // With an empty list, size() - 1 would wrap around.
        const int seat = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(_random)];
        const auto& hand = _authority.SeatHero(seat).AttachedHand().Cards();
        std::string cardId;
        // Six times in ten a random card of the hand is named; otherwise the id stays empty and
        // the player finishes. An empty hand finishes without using up a roll.
        if (!hand.empty() && _random.UnitRoll() < 0.6) {
            cardId = hand[std::uniform_int_distribution<std::size_t>(0, hand.size() - 1)(_random)]->NetworkId();
        }
        ok = !_authority.Mulligan(seat, cardId);
    } else {
        Hero& hero = *turn.CurrentHero();
        const int seat = &hero == &_authority.SeatHero(0) ? 0 : 1;
        // Whether there is a play is all an end of turn needs: the rest of the list only for a play.
        if (!_legal.FindFirst(hero, board.Entities()) || _random.UnitRoll() < _options.endTurnShare) {
            // Without a legal play the turn ends and no roll is drawn for it.
            ok = !_authority.EndTurn(seat, turn.TurnNumber());
        } else {
            // FindFirst may stop at the first play, so the list must be completed before one is
            // picked, or the choice would not cover them all. It holds at least one play here,
            // which keeps size() - 1 in range.
            _legal.FinishFind();
            const auto& plays = _legal.Plays();
            const auto& play = plays[std::uniform_int_distribution<std::size_t>(0, plays.size() - 1)(_random)];
            const std::string cardId = play.card->NetworkId();
            ok = !_authority.PlayCard(cardId, play.target != nullptr ? play.target->NetworkId() : std::string());
        }
    }
    if (accepted != nullptr) *accepted = ok;
    return true;
}

// Tries one of five moves that the rules should turn down, and returns true if the authority
// accepted it.
bool RandomMoveDriver::TryRefusedMove() {
    Board& board = _authority.GetBoard();
    Turn& turn = board.GetTurn();
    const int kind = std::uniform_int_distribution<int>(0, 4)(_random);
    const Hero* current = turn.CurrentHero();
    // With no current hero the comparison fails and seat 1 is used.
    const int currentSeat = current == &_authority.SeatHero(0) ? 0 : 1;
    switch (kind) {
        case 0:  // an end of turn with a stale number
            return !_authority.EndTurn(currentSeat, turn.TurnNumber() - 1);
        case 1:  // an end of turn by the waiting player
            return !_authority.EndTurn(1 - currentSeat, turn.TurnNumber());
        case 2: {  // a play of the waiting player's card
            const auto& hand = _authority.SeatHero(1 - currentSeat).AttachedHand().Cards();
            if (hand.empty() || current == nullptr) return false;
            return !_authority.PlayCard(hand.front()->NetworkId(), "");
        }
        case 3:  // a play of a hero
            // The id exists but names no card, so the lookup as a card gives null and the play is
            // refused.
            return !_authority.PlayCard(_authority.SeatHero(currentSeat).NetworkId(), "");
        default:  // a mulligan of a card nobody holds
            // The id is not empty, so it cannot pass for "finished" and is refused as unknown.
            return !_authority.Mulligan(currentSeat, "1_Card_999");
    }
}

namespace {

// Draws with replacement and throws away ids that already have their copies. It ends only if the
// pool can fill the deck: with 2 copies, a deck of 30 needs 15 different ids. Repeating an id in
// the pool makes it likelier but does not raise its limit.
template <class Generator>
std::vector<std::string> DrawDeck(Generator& random, const std::vector<std::string>& pool, int copies) {
    std::vector<std::string> deck;
    deck.reserve(static_cast<std::size_t>(DeckCardList::MaxCards));
    while (deck.size() < static_cast<std::size_t>(DeckCardList::MaxCards)) {
        const auto& id = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
        if (std::count(deck.begin(), deck.end(), id) >= copies) continue;
        deck.push_back(id);
    }
    return deck;
}

}  // namespace

std::vector<std::string> RandomDeck(std::mt19937& random, const std::vector<std::string>& pool, int copies) {
    return DrawDeck(random, pool, copies);
}

// Equal seeds give the same deck as the std::mt19937 overload, since both engines yield the same
// numbers to the same drawing code.
std::vector<std::string> RandomDeck(DrawnTwister& random, const std::vector<std::string>& pool, int copies) {
    return DrawDeck(random, pool, copies);
}

}  // namespace qel
