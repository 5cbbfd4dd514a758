/*
 * Checks what the bots need from the packed game data: the tuning and emote assets must resolve
 * through the global lookups, and the decks of one authored generator must follow a fixed card
 * layout without repeats. The fixture is a shared one under a local alias, so the tests themselves
 * only read from the database and the Current() accessors.
 */
#include "server/match/HeadlessGameData.h"
#include "server/support/PackedGameDataTest.h"

#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/RManager.h"
#include "platform/FileBundleCache.h"
#include "rules/board/GameInfo.h"
#include "rules/abilities/kinds/StatusAbility.h"
#include "bots/AIBotConfig.h"
#include "bots/AIBotEmoteControl.h"
#include "bots/BotRandomCardsGenerator.h"
#include "rules/cards/CardDescription.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

namespace qel {
namespace {

using HeadlessGameDataTest = test::PackedGameDataTest;

TEST_F(HeadlessGameDataTest, TheBotAssetsLoadWithTheCards)
{
    ASSERT_NE(GameInfo::Current(), nullptr);
    EXPECT_NE(GameInfo::Current()->manaPoolData, nullptr);
    const auto* tuning = DataObjectDatabase::GetItem<AIBotConfig>("bot_default");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->killHeroBonus, 1000000000);
    EXPECT_NE(AIBotEmoteControl::Current(), nullptr);
}

TEST_F(HeadlessGameDataTest, AuthoredRandomDecksHaveTheirShapeAndAreDistinct)
{
    const auto* generator = DataObjectDatabase::GetItem<BotRandomCardsGenerator>("bot_random_tier2");
    ASSERT_NE(generator, nullptr);
    const auto decks = generator->Generate();
    ASSERT_FALSE(decks.empty());
    // The count is an upper limit here: fewer decks pass, as long as there is at least one.
    EXPECT_LE(decks.size(), static_cast<std::size_t>(generator->countToGenerate));
    std::set<std::string> keys;
    for (const auto& deck : decks) {
        BotRandomCardsGenerator::Cards cards;
        for (const auto& id : deck) {
            const auto* card = DataObjectDatabase::GetItem<CardDescription>(id);
            ASSERT_NE(card, nullptr) << id;
            cards.push_back(card);
            EXPECT_NE(id, "s05_frenzy");
        }
        // Fatal on purpose, since the checks below index up to slot 9. The layout is one defender,
        // six cards that are neither spell nor defender, then three spells: 1 + 6 + 3 = 10.
        ASSERT_EQ(cards.size(), 10u);
        EXPECT_TRUE(cards[0]->IsDefender());
        for (int i = 1; i < 7; ++i)
            EXPECT_FALSE(cards[static_cast<std::size_t>(i)]->IsSpell() || cards[static_cast<std::size_t>(i)]->IsDefender());
        for (int i = 7; i < 10; ++i)
            EXPECT_TRUE(cards[static_cast<std::size_t>(i)]->IsSpell());
        // The insert reports false for a hash already in the set, so a repeated deck fails here.
        EXPECT_TRUE(keys.insert(BotRandomCardsGenerator::DeckHash(cards)).second);
    }
}

} // namespace
} // namespace qel
