#pragma once

#include "rules/board/CardLocation.h"

#include <string>
#include <string_view>

namespace qel {

class GameEntity;

// Names entities identically on every host of one battle: the prefix "1" always means the
// battle server's first seat, whichever player a board shows as Player1.
class NetworkIdProvider {
public:
    NetworkIdProvider() = default;  // first = Player1 (the battle server's own board)
    // The local player's seat index on the server: 0 gives Player1, any other Player2.
    explicit NetworkIdProvider(int firstPlayer);
    explicit NetworkIdProvider(CardSide first);

    // prefix "_" class name "_" per-owner index in registration order, e.g. "1_Tower_1".
    // An entity its board has not registered is a failure (std::logic_error).
    std::string CreateNetworkId(const GameEntity& e) const;
    // The same id for an entity whose per-owner index the caller already knows.
    std::string CreateNetworkId(const GameEntity& e, int index) const;
    // The first character of the entity's id: '1' for the side of the server's first seat.
    char PrefixOf(const GameEntity& e) const;
    // prefix "_" class name "_" index: the text of every id.
    static std::string FormatNetworkId(char prefix, std::string_view typeName, int index);

    // The side of the battle server's first seat on this board.
    CardSide First() const { return _first; }

private:
    CardSide _first = CardSide::Player1;
};

}  // namespace qel
