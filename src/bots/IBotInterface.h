#pragma once

#include "rules/board/CardLocation.h"

#include <memory>

namespace qel {

class Board;
class DeckCardList;
class IBattleServerInterface;
class PacedSleeper;

// What a host asks of every bot. Steps run on one thread at a time.
class IBotInterface {
public:
    virtual ~IBotInterface() = default;
    // `serverInterface` outlives the bot's game; the bot sends its ready with `deck` on it.
    virtual void BotInit(IBattleServerInterface& serverInterface, const DeckCardList& deck) = 0;
    // Null board detaches the bot until the next start. The board is the host's.
    virtual void BotStartGame(Board* board, CardSide botSide) = 0;
    virtual void BotUpdate() = 0;

    // Pacing hooks for hosts that step the bot on a loop of their own. The bot's waits go
    // through `sleeper` (owned by the host; null = never wait); a bot that waits for nothing
    // ignores it.
    virtual void SetSleeper(PacedSleeper* /*sleeper*/) {}
    // Whether moves the bot decided are still to be sent; a host may idle when none are.
    virtual bool HasQueuedMoves() const { return false; }
};

} // namespace qel
