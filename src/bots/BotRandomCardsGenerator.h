#pragma once

#include "bots/TierDeckGenerator.h"

#include <set>
#include <string>
#include <vector>

namespace qel {

class CardDescription;

// Composes random decks of an authored shape (creatures, defenders among them, spells for the
// rest of ten) whose mean catalogue mana cost is as close as 30 tries get to avgManaCost.
class BotRandomCardsGenerator : public TierDeckGenerator {
public:
    using Cards = std::vector<const CardDescription*>;

    int Tier() const override { return botTier; }
    // Up to countToGenerate distinct decks from the playable cards of the catalogue.
    std::vector<std::vector<std::string>> Generate() const override;
    std::vector<std::vector<std::string>> GenerateMany() const;
    // The deck closest to the wanted mean whose key is not in `exceptions`; empty when every
    // try met a known deck. The pool overload is the same over a given card pool.
    Cards GenerateSingle(const std::set<std::string>& exceptions) const;
    Cards GenerateSingle(const Cards& available, const std::set<std::string>& exceptions) const;

    // Descriptions of the catalogue's playable cards, in catalogue order.
    static Cards GetCards();
    // `count` cards in a random order (all of them when there are fewer).
    static Cards RandomCards(const Cards& cards, int count);
    // Ids sorted in text order, joined by ",": the same cards in any order give the same key.
    static std::string DeckHash(const Cards& cards);

    void CollectReferences(std::vector<DataReference>& out) const override;

    static constexpr int TRIES = 30;

    int countToGenerate = 0;
    int botTier = 0;
    int creatureCount = 0;
    int defenderCount = 0;
    float avgManaCost = 0;
    // Unique kinds of cards never used.
    std::vector<std::string> bannedCards;
};
BOOST_DESCRIBE_STRUCT(BotRandomCardsGenerator, (TierDeckGenerator),
                      (countToGenerate, botTier, creatureCount, defenderCount, avgManaCost, bannedCards))

} // namespace qel
