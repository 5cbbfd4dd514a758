#pragma once

#include <string>
#include <vector>

namespace qel {

class Board;
class DeckCardList;

// Compares a board under test (a client mirror, a replay or a rebuilt board) with the
// authoritative board of the same battle, to catch a host that ran the rules differently.
// Every entity is matched by network id in the authority's registration order.
//
// Two depths share one pass:
// - Debug: the debug check's state (each hero's and tower's health, each card's health,
//   attack and position, the first player's deck, the turn number and status), with the debug
//   check's messages ("Different Hero Health 30 28").
// - Strict: the debug checks and everything else two hosts must agree on: registration order,
//   each entity's class, owner and whole location, each card's stats, statuses and counters,
//   each hero's mana, hand, deck, mulligans and auras, the table order, the round, the current
//   hero, the outcome, the generator state and a drained queue.
//
// Neither board changes. Message texts are only built for a difference. No shared state: safe
// on any thread that owns both boards for the call.
class BoardComparison {
public:
    enum class Depth {
        Debug,
        Strict,
    };

    struct Options {
        Depth depth = Depth::Strict;
        // The board under test was rebuilt from the move log: it is not held to the move count
        // of the running turn, nor to the turn status and current hero of a battle that ended at
        // a round start (a replay ends by taking over the turn number, so it shows the last
        // turn as running there).
        bool replayed = false;
    };

    // Returns the number of differences; appends one text per difference when `differences`
    // is given.
    static int Compare(const Board& underTest, const Board& authority, Options options,
                       std::vector<std::string>* differences = nullptr);
    // The debug check of two decks: position by position over the positions both hold, the
    // cards must have the same description.
    static int CompareDecks(const DeckCardList& d1, const DeckCardList& d2,
                            std::vector<std::string>* differences = nullptr);
};

}  // namespace qel
