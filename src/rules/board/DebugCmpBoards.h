#pragma once

#include <string>
#include <vector>

namespace qel {

class Board;
class DeckCardList;

// Debug check that compares a board under test (a client mirror or an offline check board)
// with the authoritative board of the same battle: the turn, the first player's deck and every
// entity by network id: BoardComparison at its Debug depth. It never changes either board.
// Each failed check goes through Assert, which does nothing; the comparisons also return the
// number of failed checks and, when asked, append each failure's message. No shared state:
// safe on any thread that owns both boards.
class DebugCmpBoards {
public:
    // b1: the board under test; b2: the authoritative board.
    static int CmpBoards(const Board& b1, const Board& b2, std::vector<std::string>* differences = nullptr);
    static int CmpDecks(const DeckCardList& d1, const DeckCardList& d2, std::vector<std::string>* differences = nullptr);
    static void Assert(bool condition, const std::string& message);
};

}  // namespace qel
