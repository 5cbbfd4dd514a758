#pragma once

#include "foundation/data/DataObject.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace qel {

// A template deck shipped with the game data: its unique kind is the template id, `deckName`
// the localization key of its name, `cards` the card ids in deck order.
class PredefinedDeckData : public DataObject {
public:
    void CollectReferences(std::vector<DataReference>& out) const override
    {
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (!cards[i].empty())
                out.push_back({"cards[" + std::to_string(i) + "]", cards[i], "CardDescription"});
    }

    std::string deckName;
    std::vector<std::string> cards;
};
BOOST_DESCRIBE_STRUCT(PredefinedDeckData, (DataObject), (deckName, cards))

} // namespace qel
