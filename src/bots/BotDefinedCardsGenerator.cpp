/*
 * Copies out each deck's card ids as one list per deck, in deck order, and reports those ids as
 * references.
 */
#include "bots/BotDefinedCardsGenerator.h"

#include "bots/BotDeckReferences.h"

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
    // The second deck's first card is reported as decks[1].cards[0]; empty ids are skipped.
    CollectDeckReferences(decks, out);
}

} // namespace qel
