/*
 * Keeps a battle's moves as typed entries, turns them into comma-separated strings and back, and
 * carries moves out on a board. Reapply walks the entries through the same static apply functions
 * that serve a live move, so replay and live play follow the same checks. A play or an end of turn
 * is checked before the board changes, and the battle queue is drained before the function
 * returns. The apply functions write to no log: the caller records a move once its apply has
 * returned a null error.
 */
#include "rules/protocol/RestoreLog.h"

#include "foundation/core/GameErrors.h"
#include "foundation/core/Log.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/presentation/IAnimationManager.h"
#include "rules/cards/PlayCard.h"
#include "rules/board/Turn.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace qel {
namespace {

// Empty parts are kept, so "card,7," gives "card", "7" and "", and a play without a target still
// has three parts. An empty text gives one empty part, which is why callers may read parts[0]
// unchecked.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        if (comma == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// Puts the board's own animation runner back however the replay ends.
class NoAnimScope {
public:
    // The running animator is saved in the initialiser list, before the body swaps it out; saving
    // it later would store the silent one.
    explicit NoAnimScope(Board& board) : _board(board), _saved(&board.Animations()) {
        board.SetAnimations(&NoAnimManager::Instance());
    }
    ~NoAnimScope() { _board.SetAnimations(_saved); }
    NoAnimScope(const NoAnimScope&) = delete;
    NoAnimScope& operator=(const NoAnimScope&) = delete;

private:
    Board& _board;
    IAnimationManager* _saved;
};

}  // namespace

void RestoreLog::LogEndTurn() {
    _log.emplace_back(EndTurn{});
    ++_turnEnds;
}

void RestoreLog::LogPlayCard(std::string card, std::string target) {
    _log.emplace_back(PlayCard{std::move(card), std::move(target)});
}

void RestoreLog::LogMulligan(std::string hero, std::string card) {
    _log.emplace_back(Mulligan{std::move(card), std::move(hero)});
}

namespace {

// "a,b,c" in one allocation of its final size, with no call per part: a chain of appends
// (std::string operator+) reallocates as it grows, and the link-time optimiser of a release
// build leaves those appends out of line.
std::string JoinEntry(std::string_view kind, std::string_view first, std::string_view second) {
    // The text starts out as nothing but commas, and the copies below step over the two that must
    // stay. "card", "7" and "" give 4 + 1 + 0 + 2 = 7 characters: "card,7,".
    std::string text(kind.size() + first.size() + second.size() + 2, ',');
    char* at = text.data();
    std::memcpy(at, kind.data(), kind.size());
    at += kind.size() + 1;
    std::memcpy(at, first.data(), first.size());
    at += first.size() + 1;
    std::memcpy(at, second.data(), second.size());
    return text;
}

}  // namespace

std::vector<std::string> RestoreLog::BuildSerializedData() const {
    std::vector<std::string> out;
    out.reserve(_log.size());
    for (const auto& entry : _log) {
        if (std::holds_alternative<EndTurn>(entry)) {
            out.emplace_back(TURN);
        } else if (const auto* play = std::get_if<PlayCard>(&entry)) {
            out.push_back(JoinEntry(CARD, play->card, play->target));
        } else {
            const auto& mulligan = std::get<Mulligan>(entry);
            // The player goes before the card here, although the struct holds them the other way
            // round; FillFromSerializedData reads the parts in this order.
            out.push_back(JoinEntry(MULLIGAN, mulligan.player, mulligan.card));
        }
    }
    return out;
}

void RestoreLog::FillFromSerializedData(const std::vector<std::string>& strings) {
    _log.clear();
    // LogEndTurn counts the turn ends again while the entries are read, so the old count must go
    // together with the old entries.
    _turnEnds = 0;
    for (const auto& text : strings) {
        const auto parts = SplitAtCommas(text);
        if (parts[0] == TURN) {
            LogEndTurn();
        } else if (parts[0] == CARD) {
            // The authority always writes both id places; a shorter string is not a move.
            if (parts.size() >= 3) LogPlayCard(parts[1], parts[2]);
        } else if (parts[0] == MULLIGAN) {
            if (parts.size() >= 3) LogMulligan(parts[1], parts[2]);
        }
    }
}

// Stops at the first difference, so the result covers a common beginning and not later matches.
// Logs of 5 and 3 entries that agree on the first 3 give 2.
int RestoreLog::CalcEqualIndex(const RestoreLog& other) const {
    const auto shorter = std::min(_log.size(), other._log.size());
    int index = -1;
    for (std::size_t i = 0; i < shorter; ++i) {
        if (!(other._log[i] == _log[i])) break;
        index = static_cast<int>(i);
    }
    return index;
}

RestoreLog::PlayHistory RestoreLog::Reapply(Board& board, int startIndex, int turnNum, int timeLeft,
                                            std::optional<int> turnTime) const {
    if (Log::Keeps(Log::Severity::Info))
        Log::Trace("Reapply log " + std::to_string(_log.size()) + " from = " + std::to_string(startIndex));
    NoAnimScope noAnim(board);
    PlayHistory history;
    history.events.reserve(_log.size());
    Turn& turn = board.GetTurn();
    // A negative start replays from the first entry, and a start at or past the end replays
    // nothing; the steps after the loop run in both cases.
    for (std::size_t i = static_cast<std::size_t>(std::max(startIndex, 0)); i < _log.size(); ++i) {
        const Entry& entry = _log[i];
        // A mulligan ended by the timer has no entry of its own. The first play or end of turn met
        // while the board is still in the mulligan shows that it ended, so it is closed before
        // that move is applied.
        if (!std::holds_alternative<Mulligan>(entry) && turn.Status() == Turn::TurnStatus::Mulligan) {
            ApplyTimerMulliganEnd(board);
        }
        if (std::holds_alternative<EndTurn>(entry)) {
            // The entry holds neither hero nor number, so the board's own current values are
            // passed to satisfy CheckEndTurn.
            const Hero* current = turn.CurrentHero();
            ApplyEndTurn(board, current != nullptr ? std::string_view(current->NetworkId()) : std::string_view(),
                         turn.TurnNumber());
            history.events.emplace_back(PlayHistory::TurnEnd{turn.TurnNumber() - 1});
        } else if (const auto* play = std::get_if<PlayCard>(&entry)) {
            Card* card = nullptr;
            GameEntity* target = nullptr;
            // The card is resolved before the checks, so the history event names it even when the
            // play itself is refused.
            ApplyPlayCard(board, play->card, play->target, card, target);
            history.events.emplace_back(PlayHistory::PlayCard{card});
        } else {
            const auto& mulligan = std::get<Mulligan>(entry);
            ApplyMulligan(board, mulligan.player, mulligan.card);
        }
    }
    // Covers a log with no play or end of turn after the mulligan: with an empty log and turnNum
    // 1, the loop above never closed it.
    if (turnNum > 0 && turn.Status() == Turn::TurnStatus::Mulligan) {
        ApplyTimerMulliganEnd(board);
    }
    // The replay ended the turns on this board's clock; the authority knows the running one's length.
    if (turnNum > 0 && turnTime && !turn.SetTurnTime(*turnTime))
        Log::Warning("Reapply: not a turn length: " + std::to_string(*turnTime));
    turn.SetTurnNumber(turnNum, timeLeft);
    return history;
}

// Resolves both ids before any check, so `card` is set even on a refusal. An empty card id leaves
// it null, which the hand takes as the player being finished.
GameError RestoreLog::ApplyMulligan(Board& board, std::string_view heroId, std::string_view cardId, Card*& card) {
    Hero* hero = EntityAs<Hero>(board.FindByNetId(heroId));
    card = EntityAs<Card>(board.FindByNetId(cardId));
    if (hero == nullptr) return EntityNotFoundError::INSTANCE();
    // An id that names no card must not be read as "finished": every mirror would then fail on
    // the confirmed move.
    if (!cardId.empty() && card == nullptr) return EntityNotFoundError::INSTANCE();
    Turn& turn = board.GetTurn();
    if (turn.Status() != Turn::TurnStatus::Mulligan) return WrongTurnError::INSTANCE();
    if (!hero->AttachedHand().Mulligan(*hero, card)) return GameError::DEFAULT_ERROR;
    // The move that completes the second hand also starts the first turn; until then the board
    // stays in the mulligan.
    if (board.Player1Hero()->AttachedHand().IsMulliganCompleted() &&
        board.Player2Hero()->AttachedHand().IsMulliganCompleted()) {
        turn.Start();
    }
    return {};
}

GameError RestoreLog::ApplyMulligan(Board& board, std::string_view heroId, std::string_view cardId) {
    Card* card = nullptr;
    return ApplyMulligan(board, heroId, cardId, card);
}

bool RestoreLog::ApplyTimerMulliganEnd(Board& board) {
    Turn& turn = board.GetTurn();
    if (turn.Status() != Turn::TurnStatus::Mulligan) return false;
    for (Hero* hero : board.HeroesInSeatOrder()) {
        hero->AttachedHand().Mulligan(*hero, nullptr);
    }
    turn.Start();
    return true;
}

// The number guards against a late request: an end of turn 5 that arrives during turn 6 is refused
// even if the hero matches.
GameError RestoreLog::CheckEndTurn(Board& board, std::string_view heroId, int turnNumber) {
    Hero* hero = EntityAs<Hero>(board.FindByNetId(heroId));
    if (hero == nullptr) return EntityNotFoundError::INSTANCE();
    const Turn& turn = board.GetTurn();
    if (!turn.IsCurrentTurnFor(hero) || turnNumber != turn.TurnNumber()) return WrongTurnError::INSTANCE();
    return {};
}

std::optional<std::vector<Card*>> RestoreLog::FinishEndTurn(Board& board) {
    Turn& turn = board.GetTurn();
    turn.End();
    return turn.Start();
}

GameError RestoreLog::ApplyEndTurn(Board& board, std::string_view heroId, int turnNumber) {
    if (GameError error = CheckEndTurn(board, heroId, turnNumber)) return error;
    board.AutoPlay();
    // What the auto play put on the queue must run while this turn is still the current one, so
    // the drain comes before FinishEndTurn.
    ApplyBattleQueue(board);
    FinishEndTurn(board);
    return {};
}

GameError RestoreLog::CheckPlayCard(Board& board, std::string_view cardId, std::string_view targetId, Card*& card,
                                    GameEntity*& target) {
    card = EntityAs<Card>(board.FindByNetId(cardId));
    // An unknown target gets no error of its own here; CanPlayAt decides whether the card can do
    // without one.
    target = board.FindByNetId(targetId);
    if (card == nullptr) return EntityNotFoundError::INSTANCE();
    // The full qualification is needed because RestoreLog has a nested PlayCard struct that hides
    // the rules class of the same name.
    if (GameError error = ::qel::PlayCard::CanPlay(*card)) return error;
    if (GameError error = ::qel::PlayCard::CanPlayAt(*card, target)) return error;
    return {};
}

GameError RestoreLog::ApplyPlayCard(Board& board, std::string_view cardId, std::string_view targetId, Card*& card,
                                    GameEntity*& target) {
    if (GameError error = CheckPlayCard(board, cardId, targetId, card, target)) return error;
    ::qel::PlayCard::Play(*card, target);
    ApplyBattleQueue(*card->GetBoard());
    return {};
}

GameError RestoreLog::ApplyPlayCard(Board& board, std::string_view cardId, std::string_view targetId) {
    Card* card = nullptr;
    GameEntity* target = nullptr;
    return ApplyPlayCard(board, cardId, targetId, card, target);
}

void RestoreLog::ApplyBattleQueue(Board& board) {
    // Emptiness is tested before the limit, so a queue that empties on exactly the last allowed
    // step still passes.
    for (std::int64_t steps = 0; !board.BattleQueue.IsEmpty(); ++steps) {
        if (steps == MAX_QUEUE_STEPS) {
            const std::string message =
                "ApplyBattleQueue: the battle queue did not drain in " + std::to_string(MAX_QUEUE_STEPS) + " steps";
            board.LogMessage(message, Log::Severity::Fatal);
            throw std::runtime_error(board.Name() + ": " + message);
        }
        board.BattleQueue.Update();
    }
}

}  // namespace qel
