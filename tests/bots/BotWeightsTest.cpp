/*
 * Pins the numbers by which the bots compare moves, and the two helpers that choose among weighted
 * moves. The weight functions are called statically with plain integers and a default AIBotConfig,
 * so no board is needed, and a changed default shows up here as a failed sum. The selection tests
 * use a small named struct, which makes the order of equal or dropped entries visible.
 */
#include "bots/BotWeights.h"
#include "bots/WeightSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel {
namespace {

TEST(BotWeights, DefendingTheFaceAppliesOnceTheThreatReachesTheDefence)
{
    // A castle at 25 health without defenders counts 5.
    EXPECT_EQ(BotWeights::DefenceOfHealth(25), 5);
    // These values fit one point for every five health, rounded up: 1 gives 1 and 6 gives 2.
    EXPECT_EQ(BotWeights::DefenceOfHealth(1), 1);
    EXPECT_EQ(BotWeights::DefenceOfHealth(6), 2);
    // Below the defence the threat weighs nothing. From equality on it weighs 100000 plus the
    // excess, so 7 against 5 gives 100002.
    EXPECT_EQ(BotWeights::HeroSaveWeight(4, 5), 0);
    EXPECT_EQ(BotWeights::HeroSaveWeight(5, 5), 100000);
    EXPECT_EQ(BotWeights::HeroSaveWeight(7, 5), 100002);
}

TEST(BotWeights, TowerWithExactlyTheDamageCountsAsDestroyed)
{
    const AIBotConfig config;
    // damageSum is capped by the health left: 5 damage on 2 health counts 2, not 5.
    struct Case { int health; int damage; long long damageSum; long long kills; };
    const Case cases[] = {
        {3, 3, 3, 10000},
        {4, 3, 3, 0},
        {2, 5, 2, 10000},
    };
    for (const auto& c : cases) {
        const auto hit = BotWeights::TowerHit(c.health, c.damage, config);
        EXPECT_EQ(hit.damageSum, c.damageSum) << c.health << " " << c.damage;
        EXPECT_EQ(hit.kills, c.kills) << c.health << " " << c.damage;
    }
}

TEST(BotWeights, CardDamageCountsOnlyFromTheSecondPassWithDefaults)
{
    const AIBotConfig config;
    // First pass: factor 0, a hit that does not kill weighs nothing.
    EXPECT_EQ(BotWeights::CardHit(5, 2, false, 3, 0, config).damageSum, 0);
    EXPECT_EQ(BotWeights::CardHit(5, 2, false, 3, 0, config).kills, 0);
    // The arguments are health, attack, aura flag, damage and pass. Here 3 damage leaves a card of
    // 5 health alive and counts in full, since the pass factor is now 1.
    EXPECT_EQ(BotWeights::CardHit(5, 2, false, 3, 1, config).damageSum, 3);
    // A kill: bonus + attack, + aura bonus for an aura carrier.
    EXPECT_EQ(BotWeights::CardHit(3, 4, false, 3, 0, config).kills, 20 + 4);
    EXPECT_EQ(BotWeights::CardHit(3, 4, true, 3, 1, config).kills, 20 + 4 + 20);
    EXPECT_EQ(BotWeights::CardHit(3, 4, true, 3, 1, config).damageSum, 3);
}

TEST(BotWeights, HeroHitKillsAtExactHealth)
{
    const AIBotConfig config;
    bool killed = false;
    // Damage to a hero counts double with the defaults, 4 x 2 = 8. The kill is reported through
    // the last argument.
    EXPECT_EQ(BotWeights::HeroHit(5, 4, config, killed).damageSum, 8);
    EXPECT_FALSE(killed);
    BotWeights::HeroHit(4, 4, config, killed);
    EXPECT_TRUE(killed);
}

TEST(BotWeights, AliveWeightAndHeal)
{
    const AIBotConfig config;
    EXPECT_EQ(BotWeights::AliveWeight(3, 2, config), 3 + 10 + 2);
    EXPECT_EQ(BotWeights::AliveWeight(0, 2, config), 0);
    EXPECT_EQ(BotWeights::AliveWeight(-4, 2, config), 0);
    // A heal of 5 on a hero missing 3 is worth 3 x healHeroWeight.
    EXPECT_EQ(BotWeights::HealWeight(22, 25, 5, config.healHeroWeight), 9);
    // The hero misses 15, so the whole heal of 5 counts, times 2.
    EXPECT_EQ(BotWeights::HealWeight(10, 25, 5, config.healTowerWeight), 10);
    EXPECT_EQ(BotWeights::ManaAuraWeight(3, 2, config), 18);
}

struct Weighted {
    std::string name;
    double weight;
};

TEST(WeightSelection, MaxWeightKeepsTheEarliestOfEqualsAndNeverPicksZero)
{
    auto weight = [](const Weighted& w) { return w.weight; };
    std::vector<Weighted> moves{{"a", 0}, {"b", 3}, {"c", 3}, {"d", 1}};
    auto* best = GetMaxElementByWeight(moves, weight);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->name, "b");

    std::vector<Weighted> zeros{{"a", 0}, {"b", -1}};
    // Nothing above zero means no move at all, so callers have to handle a null result.
    EXPECT_EQ(GetMaxElementByWeight(zeros, weight), nullptr);
    std::vector<Weighted> none;
    EXPECT_EQ(GetMaxElementByWeight(none, weight), nullptr);
}

TEST(WeightSelection, FilterKeepsOnlyStrictlyHeavierMoves)
{
    auto weight = [](const Weighted& w) { return w.weight; };
    std::vector<Weighted> moves{{"a", 10}, {"b", 10.5}, {"c", 11}, {"d", 9}};
    // The threshold itself is excluded: 10 is dropped and 10.5 kept. Survivors stay in their input
    // order.
    auto kept = FilterByWeightTreshold(moves, weight, 10.0f);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].name, "b");
    EXPECT_EQ(kept[1].name, "c");
}

} // namespace
} // namespace qel
