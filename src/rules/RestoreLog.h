#pragma once

#include <string>
#include <variant>
#include <vector>

namespace qel {

// The ordered move log of a battle (end turn, play card, mulligan). Together with the seed and
// the two decks it describes the battle completely. Used by one thread at a time.
class RestoreLog {
public:
    static constexpr const char* TURN = "turn";
    static constexpr const char* CARD = "card";
    static constexpr const char* MULLIGAN = "mulligan";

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

private:
    std::vector<Entry> _log;
    int _turnEnds = 0;
};

}  // namespace qel
