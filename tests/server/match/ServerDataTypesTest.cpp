/*
 * Checks how the bot data types are read from JSON text. Each test passes a small asset through
 * one helper, which registers the types, parses the text and builds the object, then casts the
 * result to the expected class. The tests then look at the fields that were read, the defaults
 * that were kept and the references the object reports to other assets.
 */
#include "server/match/ServerDataTypes.h"

#include "foundation/data/DataObjectTypes.h"
#include "foundation/json/JsonRecord.h"
#include "bots/AIBotConfig.h"
#include "bots/BotEmotionsConfig.h"
#include "bots/BotRandomCardsGenerator.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Gives null both for text that doesn't parse and for an asset the reader refuses; the caller's
// error string carries the reason. Every call registers the types again, so registration has to
// tolerate being repeated within one process.
std::shared_ptr<DataObject> ReadAsset(std::string_view text, std::string& error)
{
    RegisterServerDataTypes();
    auto value = JsonRecord::ParseValue(text, &error);
    // Must return before the read below, which dereferences the parsed value.
    if (!value)
        return nullptr;
    return DataObjectTypes::Read(*value, "asset", error);
}

TEST(ServerDataTypes, AuthoredTuningKeepsDefaultsForMissingFields)
{
    std::string error;
    auto object = ReadAsset(R"({"$type":"AIBotConfig","uniqueKind":"bot_hard","killTowerBonus":500,
                               "moveChoosingMethod":"RandomByWeight","tryToDefendFace":false})",
                            error);
    ASSERT_TRUE(object) << error;
    auto* config = dynamic_cast<AIBotConfig*>(object.get());
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->UniqueKind(), "bot_hard");
    EXPECT_EQ(config->killTowerBonus, 500);
    EXPECT_EQ(config->moveChoosingMethod, AIBotConfig::MoveChoosingMethod::RandomByWeight);
    EXPECT_FALSE(config->tryToDefendFace);
    // Neither this field nor the next is in the JSON, so both must still hold the defaults of the
    // class.
    EXPECT_EQ(config->killHeroBonus, 1000000000);
    EXPECT_EQ(config->minManaForMoveIteration, 4);
}

TEST(ServerDataTypes, EmoteReactionsReadWithTheirEmoteReferences)
{
    std::string error;
    auto object = ReadAsset(R"({"$type":"BotEmotionsConfig","uniqueKind":"bot_emotions",
        "BattleDifferentEmotionsNum":3,
        "_emoteReactions":[{"EmoteEvent":"GameStart","Probability":0.5,"MaxUseCount":1,"EmoteList":["emote_hi",""]}]})",
                            error);
    ASSERT_TRUE(object) << error;
    auto* config = dynamic_cast<BotEmotionsConfig*>(object.get());
    ASSERT_NE(config, nullptr);
    const BotEmoteReaction* reaction = config->GetEmoteReaction(BotEmoteEvent::GameStart);
    ASSERT_NE(reaction, nullptr);
    EXPECT_DOUBLE_EQ(reaction->Probability, 0.5);
    // An event without an authored reaction yields null, so callers have to check before using the
    // result.
    EXPECT_EQ(config->GetEmoteReaction(BotEmoteEvent::TowerDestroyed), nullptr);
    std::vector<DataReference> references;
    config->CollectReferences(references);
    // EmoteList holds two entries, "emote_hi" and an empty one, yet a single reference comes out:
    // the empty entry names no asset and is skipped.
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0].uniqueKind, "emote_hi");
    EXPECT_EQ(references[0].requiredType, "EmoteItem");
}

TEST(ServerDataTypes, UnknownEmoteEventIsRefused)
{
    std::string error;
    auto object = ReadAsset(R"({"$type":"BotEmotionsConfig","uniqueKind":"x",
        "_emoteReactions":[{"EmoteEvent":"Dance"}]})",
                            error);
    // An enum name that isn't known rejects the whole asset instead of falling back to a default
    // event, and the error must say something.
    EXPECT_FALSE(object);
    EXPECT_FALSE(error.empty());
}

TEST(ServerDataTypes, RandomDeckShapeReadsItsBannedCards)
{
    std::string error;
    auto object = ReadAsset(R"({"$type":"BotRandomCardsGenerator","uniqueKind":"gen",
        "countToGenerate":3,"botTier":2,"creatureCount":7,"defenderCount":2,"avgManaCost":3.5,
        "bannedCards":["c01"]})",
                            error);
    ASSERT_TRUE(object) << error;
    auto* generator = dynamic_cast<BotRandomCardsGenerator*>(object.get());
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->Tier(), 2);
    EXPECT_FLOAT_EQ(generator->avgManaCost, 3.5f);
    std::vector<DataReference> references;
    generator->CollectReferences(references);
    // The banned card is reported as a reference by id and required type; the test needs no card
    // "c01" to exist for this.
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0].requiredType, "CardDescription");
}

} // namespace
} // namespace qel
