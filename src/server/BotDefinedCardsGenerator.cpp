/*
 * Hands out the card names of its configured decks, one list per deck, and reports each named card
 * as a reference.
 */
#include "server/BotDefinedCardsGenerator.h"

namespace qel {

std::vector<std::vector<std::string>> BotDefinedCardsGenerator::Generate() const
{
    std::vector<std::vector<std::string>> result;
    result.reserve(decks.size());
    for (const auto& deck : decks)
        result.push_back(deck.cards);
    return result;
}

void BotDefinedCardsGenerator::CollectReferences(std::vector<DataReference>& out) const
{
    TierDeckGenerator::CollectReferences(out);
    // Paths count from zero, and skipped empty names still use up a number, so decks[0].cards[1]
    // is the second entry as stored.
    for (std::size_t d = 0; d < decks.size(); ++d)
        for (std::size_t c = 0; c < decks[d].cards.size(); ++c)
            if (!decks[d].cards[c].empty())
                out.push_back({"decks[" + std::to_string(d) + "].cards[" + std::to_string(c) + "]",
                               decks[d].cards[c], "CardDescription"});
}

} // namespace qel
