/*
 * Reports the cards named in a tier's decks as CardDescription references, after those of the base
 * class; an empty name is skipped but keeps its number.
 */
#include "server/BotsTierObject.h"

namespace qel {

void BotsTierObject::CollectReferences(std::vector<DataReference>& out) const
{
    DataObject::CollectReferences(out);
    for (std::size_t d = 0; d < decks.size(); ++d)
        for (std::size_t c = 0; c < decks[d].cards.size(); ++c)
            if (!decks[d].cards[c].empty())
                out.push_back({"decks[" + std::to_string(d) + "].cards[" + std::to_string(c) + "]",
                               decks[d].cards[c], "CardDescription"});
}

} // namespace qel
