/*
 * Builds small card pools in memory and checks the decks and deck keys that the two bot card
 * generators make from them. The fixture creates each card and keeps it alive, while pools and
 * decks hold only raw pointers, so a deck can be compared by pointer as well as by id. Random
 * draws are tested through properties that must hold for every draw, or through pools so small
 * that the outcome is fixed or almost certain. The defined generator needs no pool and is checked
 * on plain id lists.
 */
#include "bots/BotDefinedCardsGenerator.h"
#include "bots/BotRandomCardsGenerator.h"

#include "rules/cards/CardDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qel {
namespace {

// A pool of plain creatures "c<i>" and spells "s<i>" with the given costs.
class BotDeckGeneratorTest : public ::testing::Test {
protected:
    // The returned pointer stays valid as long as the fixture, because _owned keeps the card.
    // Health is what separates the kinds here: a spell gets 0, a creature 2.
    const CardDescription* Make(const std::string& id, int cost, bool spell)
    {
        auto card = std::make_shared<CardDescription>();
        card->uniqueKind = id;
        card->manaCost = static_cast<std::uint8_t>(cost);
        card->health = spell ? 0 : 2;
        card->obtainableInGame = true;
        _owned.push_back(card);
        return card.get();
    }
    BotRandomCardsGenerator::Cards Pool(int creatures, int spells)
    {
        // Costs cycle so that a pool has a spread of means: creatures run 1 to 7 and start over,
        // so c7 costs 1 again, while spells run 1 to 5. Creatures come first, so pool[i] is "c<i>"
        // for i below the creature count.
        BotRandomCardsGenerator::Cards pool;
        for (int i = 0; i < creatures; ++i)
            pool.push_back(Make("c" + std::to_string(i), 1 + i % 7, false));
        for (int i = 0; i < spells; ++i)
            pool.push_back(Make("s" + std::to_string(i), 1 + i % 5, true));
        return pool;
    }
    std::vector<std::shared_ptr<CardDescription>> _owned;
};

TEST_F(BotDeckGeneratorTest, DeckHasCreaturesFirstThenSpellsAndNoBannedCard)
{
    BotRandomCardsGenerator generator;
    generator.creatureCount = 7;
    generator.defenderCount = 0;
    generator.avgManaCost = 3.0f;
    generator.bannedCards = {"c0", "s1"};
    // Each ban takes one card away, which leaves 11 creatures and 5 spells, still enough for the 7
    // and 3 that a full deck needs.
    const auto pool = Pool(12, 6);
    for (int round = 0; round < 20; ++round) {
        const auto deck = generator.GenerateSingle(pool, {});
        ASSERT_EQ(deck.size(), 10u);
        for (int i = 0; i < 7; ++i)
            EXPECT_FALSE(deck[static_cast<std::size_t>(i)]->IsSpell());
        for (int i = 7; i < 10; ++i)
            EXPECT_TRUE(deck[static_cast<std::size_t>(i)]->IsSpell());
        for (const auto* card : deck) {
            EXPECT_NE(card->UniqueKind(), "c0");
            EXPECT_NE(card->UniqueKind(), "s1");
        }
        // A set of pointers drops repeats, so equal sizes mean that no card was drawn twice.
        std::set<const CardDescription*> distinct(deck.begin(), deck.end());
        EXPECT_EQ(distinct.size(), deck.size());
    }
}

TEST_F(BotDeckGeneratorTest, ShortPoolGivesAShorterDeck)
{
    BotRandomCardsGenerator generator;
    generator.creatureCount = 7;
    generator.defenderCount = 0;
    const auto deck = generator.GenerateSingle(Pool(4, 6), {});
    // All 4 creatures are taken and the 3 missing ones are not made up with spells, although 6 are
    // at hand.
    EXPECT_EQ(deck.size(), 4u + 3u);
}

TEST_F(BotDeckGeneratorTest, DeckKeyIgnoresOrder)
{
    const auto pool = Pool(3, 0);
    // The key is the sorted ids joined by commas, so both permutations must give the same text.
    EXPECT_EQ(BotRandomCardsGenerator::DeckHash({pool[2], pool[0], pool[1]}), "c0,c1,c2");
    EXPECT_EQ(BotRandomCardsGenerator::DeckHash({pool[1], pool[2], pool[0]}), "c0,c1,c2");
}

TEST_F(BotDeckGeneratorTest, ThirtyTriesThatOnlyMeetKnownDecksGiveNone)
{
    // Exactly ten cards: every try draws the same deck.
    BotRandomCardsGenerator generator;
    generator.creatureCount = 7;
    const auto pool = Pool(7, 3);
    const auto first = generator.GenerateSingle(pool, {});
    ASSERT_EQ(first.size(), 10u);
    const std::set<std::string> known{BotRandomCardsGenerator::DeckHash(first)};
    EXPECT_TRUE(generator.GenerateSingle(pool, known).empty());
}

TEST_F(BotDeckGeneratorTest, ClosestMeanWinsAcrossTheTries)
{
    // Creatures cost 1 except one of cost 9; wanting a high mean, 30 tries almost surely pick
    // the expensive card (probability of missing it 30 times: (1/2)^30).
    BotRandomCardsGenerator generator;
    generator.creatureCount = 1;
    generator.avgManaCost = 9.0f;
    BotRandomCardsGenerator::Cards pool{Make("cheap", 1, false), Make("dear", 9, false)};
    // Nine spells fill the nine slots beside the single creature, so only the creature varies.
    // With "dear" the mean is exactly 9.0, with "cheap" it is (1 + 81) / 10 = 8.2.
    for (int i = 0; i < 9; ++i)
        pool.push_back(Make("s" + std::to_string(i), 9, true));
    const auto deck = generator.GenerateSingle(pool, {});
    ASSERT_EQ(deck.size(), 10u);
    EXPECT_EQ(deck[0]->UniqueKind(), "dear");
}

TEST(BotDefinedCardsGenerator, GeneratesItsDecksInOrder)
{
    BotDefinedCardsGenerator generator;
    generator.botTier = 3;
    generator.decks = {{{"a", "b"}}, {{"c"}}};
    EXPECT_EQ(generator.Tier(), 3);
    EXPECT_EQ(generator.Generate(), (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
}

} // namespace
} // namespace qel
