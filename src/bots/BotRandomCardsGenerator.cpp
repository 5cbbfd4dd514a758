/*
 * Builds random decks and keeps, for each, the candidate whose mean mana cost lies nearest the
 * wanted one. GenerateMany takes the card pool once, then calls GenerateSingle repeatedly, passing
 * the keys of the decks already made so that none repeats. GenerateSingle splits the pool by card
 * type and draws from each part through RandomCards.
 */
#include "bots/BotRandomCardsGenerator.h"

#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/CardList.h"
#include "foundation/core/QelUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qel {

std::vector<std::vector<std::string>> BotRandomCardsGenerator::Generate() const
{
    return GenerateMany();
}

std::vector<std::vector<std::string>> BotRandomCardsGenerator::GenerateMany() const
{
    const Cards available = GetCards();
    std::set<std::string> keys;
    std::vector<std::vector<std::string>> decks;
    for (int i = 0; i < countToGenerate; ++i) {
        const Cards deck = GenerateSingle(available, keys);
        // An empty deck means no try gave a usable new one, so the result may hold fewer decks
        // than countToGenerate.
        if (deck.empty())
            break;
        keys.insert(DeckHash(deck));
        std::vector<std::string> ids;
        for (const auto* card : deck)
            ids.push_back(card->UniqueKind());
        decks.push_back(std::move(ids));
    }
    return decks;
}

BotRandomCardsGenerator::Cards BotRandomCardsGenerator::GenerateSingle(const std::set<std::string>& exceptions) const
{
    return GenerateSingle(GetCards(), exceptions);
}

BotRandomCardsGenerator::Cards BotRandomCardsGenerator::GenerateSingle(const Cards& available,
                                                                       const std::set<std::string>& exceptions) const
{
    Cards spells, defenders, creatures;
    for (const auto* card : available) {
        if (std::find(bannedCards.begin(), bannedCards.end(), card->UniqueKind()) != bannedCards.end())
            continue;
        if (card->IsSpell())
            spells.push_back(card);
        else if (card->IsDefender())
            defenders.push_back(card);
        else
            creatures.push_back(card);
    }

    Cards best;
    // Starting at infinity lets the first deck with a finite mean win the comparison below.
    float bestMean = std::numeric_limits<float>::infinity();
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        // Defenders count towards creatureCount: with creatureCount 7 and defenderCount 2 the draw
        // is 2 defenders, 5 other creatures and 3 spells. A pool that is too small leaves the deck
        // short.
        Cards deck = RandomCards(defenders, defenderCount);
        for (const auto* card : RandomCards(creatures, creatureCount - defenderCount))
            deck.push_back(card);
        for (const auto* card : RandomCards(spells, 10 - creatureCount))
            deck.push_back(card);
        // A known deck still uses up one of the tries.
        if (exceptions.count(DeckHash(deck)))
            continue;
        float mean = 0;
        if (!deck.empty()) {
            float sum = 0;
            for (const auto* card : deck)
                sum += static_cast<float>(card->manaCost);
            mean = sum / static_cast<float>(deck.size());
        } else {
            // Comparisons with NaN are false, so an empty deck is never taken as best.
            mean = std::numeric_limits<float>::quiet_NaN();
        }
        // Strictly less: on equal distance the earlier deck stays. For a wanted 3.5, a mean of 3.2
        // replaces 4.0, as 0.3 is below 0.5.
        if (std::fabs(mean - avgManaCost) < std::fabs(bestMean - avgManaCost)) {
            best = std::move(deck);
            bestMean = mean;
        }
    }
    return best;
}

BotRandomCardsGenerator::Cards BotRandomCardsGenerator::GetCards()
{
    Cards result;
    const auto playable = AvailableCards::GetPlayableCards();
    for (const auto& card : playable->Cards())
        result.push_back(card->Description());
    return result;
}

BotRandomCardsGenerator::Cards BotRandomCardsGenerator::RandomCards(const Cards& cards, int count)
{
    if (count <= 0)
        return {};
    // Each card gets a random key and sorting by key shuffles the pool, so one pool entry is drawn
    // at most once.
    std::vector<std::pair<double, const CardDescription*>> keyed;
    keyed.reserve(cards.size());
    for (const auto* card : cards)
        keyed.emplace_back(QelUtilities::Random().NextDouble(), card);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Cards result;
    for (std::size_t i = 0; i < keyed.size() && static_cast<int>(i) < count; ++i)
        result.push_back(keyed[i].second);
    return result;
}

std::string BotRandomCardsGenerator::DeckHash(const Cards& cards)
{
    std::vector<std::string> ids;
    for (const auto* card : cards)
        ids.push_back(card->UniqueKind());
    // Sorting makes the key independent of draw order: b,a and a,b both give "a,b".
    std::sort(ids.begin(), ids.end());
    std::string key;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i)
            key += ",";
        key += ids[i];
    }
    return key;
}

void BotRandomCardsGenerator::CollectReferences(std::vector<DataReference>& out) const
{
    TierDeckGenerator::CollectReferences(out);
    for (std::size_t i = 0; i < bannedCards.size(); ++i)
        if (!bannedCards[i].empty())
            out.push_back({"bannedCards[" + std::to_string(i) + "]", bannedCards[i], "CardDescription"});
}

} // namespace qel
