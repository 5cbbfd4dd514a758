/*
 * Holds one tier's authored decks as lists of card ids, described to Boost for access by field
 * name.
 */
#pragma once

#include "foundation/data/DataObject.h"

#include <string>
#include <vector>

namespace qel {

// Authored decks of one bot tier.
class BotsTierObject : public DataObject {
public:
    struct Deck {
        // Needed because the constructor below suppresses the implicit default one.
        Deck() = default;
        explicit Deck(std::vector<std::string> cardIds) : cards(std::move(cardIds)) {}
        std::vector<std::string> cards;
    };

    void CollectReferences(std::vector<DataReference>& out) const override;

    int tier = 0;
    std::vector<Deck> decks;
};
// The nested Deck has its own description, separate from its owner's.
BOOST_DESCRIBE_STRUCT(BotsTierObject::Deck, (), (cards))
BOOST_DESCRIBE_STRUCT(BotsTierObject, (DataObject), (tier, decks))

} // namespace qel
