#pragma once

#include "rules/board/CardLocation.h"

#include <memory>

namespace qel {

class Board;
class DeckCardList;
class IBattleServerInterface;

// What a host asks of every bot. Steps run on one thread at a time.
class IBotInterface {
public:
    virtual ~IBotInterface() = default;
    // `serverInterface` outlives the bot's game; the bot sends its ready with `deck` on it.
    virtual void BotInit(IBattleServerInterface& serverInterface, const DeckCardList& deck) = 0;
    // Null board detaches the bot until the next start. The board is the host's.
    virtual void BotStartGame(Board* board, CardSide botSide) = 0;
    virtual void BotUpdate() = 0;
};

} // namespace qel
