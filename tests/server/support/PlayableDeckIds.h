#pragma once
// The catalogue ids of the first playable deck, comma-separated: what the test backend hands its
// bots with --bot-deck.

#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/CardList.h"
#include "rules/cards/DeckCardList.h"
#include "server/botservice/NetworkBot.h"

#include <string>

namespace qel::test {

inline std::string PlayableDeckIds()
{
    std::string ids;
    const auto deck = FirstPlayableDeck();
    for (const auto& card : deck->Cards())
        ids += (ids.empty() ? "" : ",") + card->Description()->uniqueKind;
    return ids;
}

} // namespace qel::test
