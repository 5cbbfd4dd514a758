#pragma once

#include "rules/protocol/GameDataSerialization.h"

#include <string>

namespace qel {

class Board;
struct ServerGameMessage;

// What a follower of one match (a printer, a recorder) hears from the host that runs the
// authority: the authority's board once it exists, then every processed move record (refused
// ones included, with their `error`) and the result. All calls come from the match's worker
// thread, in the order the match processed them. The board lives until the match is destroyed;
// the observer outlives the match.
class IMatchObserver {
public:
    virtual ~IMatchObserver() = default;

    // The board is made; nothing has been played on it.
    virtual void BoardMade(Board& board) = 0;
    // The first turn's player is known.
    virtual void Started(const std::string& firstPlayerId) = 0;
    virtual void CardPlayed(const GameDataSerialization::CardPlayData& record) = 0;
    virtual void TurnEnded(const GameDataSerialization::TurnEndData& record) = 0;
    virtual void Mulliganed(const GameDataSerialization::MulliganData& record) = 0;
    virtual void Completed(const GameDataSerialization::SrvGameCompleteData& result) = 0;
};

// Hands a move the match processed (a card, an end of turn or a mulligan, refused or not) to
// the observer's call for its kind; any other record is not a move and is ignored.
void NotifyMoveProcessed(IMatchObserver& observer, const ServerGameMessage& message);

} // namespace qel
