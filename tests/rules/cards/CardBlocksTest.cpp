/*
 * Checks that MakeCard, which can build a card in the memory block of a freed one, lets nothing of
 * the old card through. It also checks that blocks survive being made on one thread and freed on
 * another. Most tests work in batches of ManyCards so that one batch uses both reused and new
 * blocks.
 */
#include "rules/CoreTestSupport.h"

#include "rules/cards/Card.h"
#include "rules/cards/CardBlocks.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace qel {
namespace {

// More cards than a thread keeps blocks of, so that both the cached and the fresh blocks serve.
constexpr int ManyCards = 300;

std::vector<std::shared_ptr<Card>> MakeCards(const CardDescription& description, int count)
{
    std::vector<std::shared_ptr<Card>> cards;
    for (int i = 0; i < count; ++i)
        cards.push_back(MakeCard(description));
    return cards;
}

TEST(CardBlocksTest, CardsMadeInTheBlocksOfFreedCardsStartAsTheirDescriptionSays)
{
    test::CoreWorld world;
    const CardDescription& small = world.MakeDescription("small", 1, 1, 2);
    const CardDescription& big = world.MakeDescription("big", 7, 6, 9);
    for (int round = 0; round < 3; ++round) {
        // The rounds go small, big, small, so a reused block last held a card of the other
        // description and any leftover value would differ from the expected one.
        const CardDescription& description = round % 2 == 0 ? small : big;
        std::vector<std::shared_ptr<Card>> cards = MakeCards(description, ManyCards);
        for (const auto& card : cards) {
            EXPECT_EQ(card->Description(), &description);
            EXPECT_EQ(card->CurrentHealth(), description.health);
            EXPECT_EQ(card->CurrentAttack(), description.attack);
            EXPECT_EQ(card->statuses, Card::Status::None);
            EXPECT_TRUE(card->NetworkId().empty());
            // The card's reference to its own owner must be set anew too, or it would still point
            // to the freed card's owner.
            EXPECT_EQ(card->shared_from_this(), card);
            // Left behind for the next round's cards to start from.
            card->health = 100;
            card->bonusAttack = 5;
            card->AddStatus(Card::Status::Taunt);
        }
    }
}

TEST(CardBlocksTest, ANewCardTakesTheBlockOfTheCardFreedLastOnItsThread)
{
    if (!QEL_CARD_BLOCKS_CACHED)
        GTEST_SKIP() << "no block is cached under the address sanitizer";
    test::CoreWorld world;
    const CardDescription& description = world.MakeDescription("again", 1, 1, 1);
    std::shared_ptr<Card> first = MakeCard(description);
    // Kept only to compare addresses; it must not be dereferenced once the card is gone.
    const Card* freed = first.get();
    // The release has to come before the second MakeCard, since a living card still occupies its
    // block.
    first.reset();
    std::shared_ptr<Card> second = MakeCard(description);
    EXPECT_EQ(second.get(), freed);
    EXPECT_EQ(second->CurrentHealth(), description.health);
}

TEST(CardBlocksTest, CardsMayBeFreedOnAnotherThreadThanTheOneThatMadeThem)
{
    test::CoreWorld world;
    const CardDescription& description = world.MakeDescription("traveller", 2, 2, 3);
    std::vector<std::shared_ptr<Card>> madeThere;
    // After join the vector can be read here without a lock.
    std::thread([&] { madeThere = MakeCards(description, ManyCards); }).join();
    std::vector<std::shared_ptr<Card>> madeHere = MakeCards(description, ManyCards);
    madeThere.clear();  // freed here, after the thread that made them has ended
    // The vector is moved into the lambda, which is mutable so that clear can change it; the cards
    // therefore die on the new thread.
    std::thread([cards = std::move(madeHere)]() mutable { cards.clear(); }).join();
    // A weak reference outlives the card and frees its block on the last release.
    std::weak_ptr<Card> weak;
    std::thread([&] {
        auto card = MakeCard(description);
        weak = card;
    }).join();
    EXPECT_TRUE(weak.expired());
    weak.reset();
    EXPECT_EQ(MakeCards(description, ManyCards).size(), static_cast<std::size_t>(ManyCards));
}

}  // namespace
}  // namespace qel
