/*
 * Records the moves of a battle and converts them to and from comma-separated text. Each move
 * becomes one string whose first word gives its kind, and reading goes back through the Log
 * methods, so the turn counter is rebuilt along with the entries. CalcEqualIndex compares two such
 * logs from the start.
 */
#include "rules/RestoreLog.h"

#include <algorithm>

namespace qel {
namespace {

// Keeps empty parts: "card,12," gives "card", "12" and "", so a play without a target still has
// three parts. Empty text gives one empty part, which makes parts[0] valid for any input.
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

}  // namespace

void RestoreLog::LogEndTurn() {
    _log.emplace_back(EndTurn{});
    ++_turnEnds;
}

void RestoreLog::LogPlayCard(std::string card, std::string target) {
    _log.emplace_back(PlayCard{std::move(card), std::move(target)});
}

void RestoreLog::LogMulligan(std::string hero, std::string card) {
    // The struct holds the card first, the reverse of the parameter order; the text form puts the
    // hero first.
    _log.emplace_back(Mulligan{std::move(card), std::move(hero)});
}

std::vector<std::string> RestoreLog::BuildSerializedData() const {
    std::vector<std::string> out;
    out.reserve(_log.size());
    for (const auto& entry : _log) {
        if (std::holds_alternative<EndTurn>(entry)) {
            out.emplace_back(TURN);
        } else if (const auto* play = std::get_if<PlayCard>(&entry)) {
            // Ids are written without escaping, so an id containing a comma would not read back
            // whole.
            out.push_back(std::string(CARD) + "," + play->card + "," + play->target);
        } else {
            const auto& mulligan = std::get<Mulligan>(entry);
            out.push_back(std::string(MULLIGAN) + "," + mulligan.player + "," + mulligan.card);
        }
    }
    return out;
}

void RestoreLog::FillFromSerializedData(const std::vector<std::string>& strings) {
    _log.clear();
    // LogEndTurn counts up from here, so the old count must go together with the old entries.
    _turnEnds = 0;
    for (const auto& text : strings) {
        const auto parts = SplitAtCommas(text);
        if (parts[0] == TURN) {
            LogEndTurn();
        } else if (parts[0] == CARD) {
            // The authority never writes a play or a mulligan without both ids' places.
            if (parts.size() >= 3) LogPlayCard(parts[1], parts[2]);
        } else if (parts[0] == MULLIGAN) {
            if (parts.size() >= 3) LogMulligan(parts[1], parts[2]);
        }
    }
}

int RestoreLog::CalcEqualIndex(const RestoreLog& other) const {
    const auto shorter = std::min(_log.size(), other._log.size());
    int index = -1;
    for (std::size_t i = 0; i < shorter; ++i) {
        // Entries of different kinds are unequal. If both logs start with a turn end and then
        // differ in the target of a play, the result is 0.
        if (!(other._log[i] == _log[i])) break;
        index = static_cast<int>(i);
    }
    return index;
}

}  // namespace qel
