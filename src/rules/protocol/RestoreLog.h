#pragma once

#include "foundation/core/GameError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qel {

class Board;
class Card;
class GameEntity;
class Hero;

// The ordered move log of a battle (end turn, play card, mulligan). Together with the seed and
// the two decks it describes the battle completely. Its static apply rules are the one way an
// authority (battle server, offline check board, replay) validates and carries out a move: a
// refused move changes nothing and is not logged. A log and its board are used by one thread at
// a time.
class RestoreLog {
public:
    static constexpr const char* TURN = "turn";
    static constexpr const char* CARD = "card";
    static constexpr const char* MULLIGAN = "mulligan";
    // A drain that has not emptied the battle queue after this many steps is a broken battle.
    static constexpr std::int64_t MAX_QUEUE_STEPS = 1'000'000;

    // Ids are network ids; an empty text stands for none.
    struct EndTurn {
        bool operator==(const EndTurn&) const { return true; }
    };
    struct PlayCard {
        std::string card;
        std::string target;
        bool operator==(const PlayCard&) const = default;
    };
    struct Mulligan {
        std::string card;  // empty = the player finished
        std::string player;
        bool operator==(const Mulligan&) const = default;
    };
    using Entry = std::variant<EndTurn, PlayCard, Mulligan>;

    // What a replay produced, in order, for the battle history view.
    struct PlayHistory {
        struct PlayCard {
            Card* card = nullptr;  // owned by the replayed board; null when the id was unknown
        };
        struct TurnEnd {
            int turnNum = 0;
        };
        using Event = std::variant<PlayCard, TurnEnd>;
        std::vector<Event> events;
    };

    void LogEndTurn();
    void LogPlayCard(std::string card, std::string target);
    void LogMulligan(std::string hero, std::string card);

    int LogLength() const { return static_cast<int>(_log.size()); }
    int TurnEnds() const { return _turnEnds; }
    const std::vector<Entry>& Entries() const { return _log; }

    std::vector<std::string> BuildSerializedData() const;
    // Replaces the entries with the moves read from their text form; unknown first words and
    // strings too short for their kind are skipped.
    void FillFromSerializedData(const std::vector<std::string>& strings);

    // The last index up to which both logs agree entry for entry; -1 when the first entries
    // differ or either log is empty.
    int CalcEqualIndex(const RestoreLog& other) const;

    // Replays the entries from startIndex on `board` with animations off, ignoring refusals,
    // then takes over the authority's turn number and time left (0 = the mulligan phase).
    // `turnTime`: the authority's length of the running turn in seconds; none: the board's rule.
    PlayHistory Reapply(Board& board, int startIndex, int turnNum, int timeLeft,
                        std::optional<int> turnTime = std::nullopt) const;

    // The apply rules; a null GameError is success. Each is made of a check and a carry-out
    // that the mirrors use too (their actions run the same steps through their animated
    // queue), so every host applies a move by the same rule.
    static GameError ApplyMulligan(Board& board, std::string_view heroId, std::string_view cardId, Card*& card);
    static GameError ApplyMulligan(Board& board, std::string_view heroId, std::string_view cardId);
    // The mulligan time ran out: false (and nothing changes) unless the board is in the mulligan.
    static bool ApplyTimerMulliganEnd(Board& board);
    static GameError ApplyEndTurn(Board& board, std::string_view heroId, int turnNumber);
    // The end of turn's check: the hero's turn is in progress and has that number.
    static GameError CheckEndTurn(Board& board, std::string_view heroId, int turnNumber);
    // The end of turn once its attacks ran: the turn ends and the next begins (the cards it
    // drew; none when the battle ended at the round's start check).
    static std::optional<std::vector<Card*>> FinishEndTurn(Board& board);
    // The play's check: a card, playable now, at that target; resolves both ids.
    static GameError CheckPlayCard(Board& board, std::string_view cardId, std::string_view targetId, Card*& card,
                                   GameEntity*& target);
    static GameError ApplyPlayCard(Board& board, std::string_view cardId, std::string_view targetId, Card*& card,
                                   GameEntity*& target);
    static GameError ApplyPlayCard(Board& board, std::string_view cardId, std::string_view targetId);
    // Runs the battle queue until it is empty; for boards whose animation runner plays nothing.
    // Throws std::runtime_error (after logging) when it does not drain within MAX_QUEUE_STEPS.
    static void ApplyBattleQueue(Board& board);

private:
    std::vector<Entry> _log;
    int _turnEnds = 0;
};

}  // namespace qel
