#pragma once

#include "bots/TierDeckGenerator.h"

namespace qel {

// Fixed authored decks of one tier (campaign missions draw one of them).
class BotDefinedCardsGenerator : public TierDeckGenerator {
public:
    struct Deck {
        std::vector<std::string> cards;
    };

    int Tier() const override { return botTier; }
    // The cards of each deck, in order.
    std::vector<std::vector<std::string>> Generate() const override;
    void CollectReferences(std::vector<DataReference>& out) const override;

    int botTier = 0;
    std::vector<Deck> decks;
};
BOOST_DESCRIBE_STRUCT(BotDefinedCardsGenerator::Deck, (), (cards))
BOOST_DESCRIBE_STRUCT(BotDefinedCardsGenerator, (TierDeckGenerator), (botTier, decks))

} // namespace qel
