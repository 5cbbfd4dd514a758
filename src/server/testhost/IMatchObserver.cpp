/*
 * Picks the observer call by the record type the message's variant holds, on the caller's thread,
 * without looking at the record's error; a record of another type falls through silently.
 */
#include "server/testhost/IMatchObserver.h"

#include "server/match/IServerGameListener.h"

#include <variant>

namespace qel {

using namespace GameDataSerialization;

void NotifyMoveProcessed(IMatchObserver& observer, const ServerGameMessage& message)
{
    if (const auto* card = std::get_if<CardPlayData>(&message.record))
        observer.CardPlayed(*card);
    else if (const auto* end = std::get_if<TurnEndData>(&message.record))
        observer.TurnEnded(*end);
    else if (const auto* mulligan = std::get_if<MulliganData>(&message.record))
        observer.Mulliganed(*mulligan);
}

} // namespace qel
