#pragma once

#include "foundation/data/DataObject.h"

#include <string>
#include <vector>

namespace qel {

// Reports every card named by authored bot decks (any record with a `cards` id list), so the
// pack tool refuses a deck naming a card that does not exist.
template <class Deck>
void CollectDeckReferences(const std::vector<Deck>& decks, std::vector<DataReference>& out)
{
    for (std::size_t d = 0; d < decks.size(); ++d)
        for (std::size_t c = 0; c < decks[d].cards.size(); ++c)
            if (!decks[d].cards[c].empty())
                out.push_back({"decks[" + std::to_string(d) + "].cards[" + std::to_string(c) + "]",
                               decks[d].cards[c], "CardDescription"});
}

} // namespace qel
