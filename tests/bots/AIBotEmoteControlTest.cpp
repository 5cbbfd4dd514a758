/*
 * Checks how a bot picks an emote in answer to a battle event, under a use limit for each event
 * and a limit on variety. The control is built from a config, while the history, uses by event and
 * emotes shown, lives in containers the caller passes to each call. Reactions name emotes by id,
 * so the catalogue has to be set up before a reaction is asked for.
 */
#include "bots/AIBotEmoteControl.h"

#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/GameItemExtended.h"

#include <gtest/gtest.h>

#include <memory>

namespace qel {
namespace {

// Catalogue with emotes "A", "B", "C" for the duration of a test.
class AIBotEmoteControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataObjectDatabase::Map map;
        for (const char* id : {"A", "B", "C"}) {
            auto emote = std::make_shared<EmoteItem>();
            emote->uniqueKind = id;
            map.emplace_back(id, emote);
        }
        DataObjectDatabase::Setup(std::move(map));
    }
    // The catalogue is global, so it is emptied to keep these emotes out of later tests.
    void TearDown() override { DataObjectDatabase::Setup({}); }

    static AIBotEmoteControl Control(std::vector<BotEmoteReaction> reactions, int differentNum)
    {
        auto config = std::make_shared<BotEmotionsConfig>();
        config->_emoteReactions = std::move(reactions);
        config->BattleDifferentEmotionsNum = differentNum;
        return AIBotEmoteControl(config);
    }
};

TEST_F(AIBotEmoteControlTest, EventIsAnsweredAtMostMaxUseCountTimes)
{
    // The reaction reads as event, probability, maximum uses and emote ids; the variety limit of
    // 10 is too high to interfere with the two uses.
    auto control = Control({{BotEmoteEvent::GameStart, 1.0, 2, {"A"}}}, 10);
    std::map<BotEmoteEvent, int> counts;
    std::vector<std::string> used;
    EXPECT_NE(control.GetReactionOnEmoteEvent(BotEmoteEvent::GameStart, counts, used), nullptr);
    EXPECT_NE(control.GetReactionOnEmoteEvent(BotEmoteEvent::GameStart, counts, used), nullptr);
    EXPECT_EQ(control.GetReactionOnEmoteEvent(BotEmoteEvent::GameStart, counts, used), nullptr);
    EXPECT_EQ(counts[BotEmoteEvent::GameStart], 2);
    EXPECT_EQ(used, (std::vector<std::string>{"A", "A"}));
}

TEST_F(AIBotEmoteControlTest, OnceEnoughEmotesWereShownOnlyThoseMayRepeat)
{
    auto control = Control({{BotEmoteEvent::GameStart, 1.0, 10, {"A"}},
                            {BotEmoteEvent::TowerDestroyed, 1.0, 10, {"B", "C"}},
                            {BotEmoteEvent::UseExpensiveCard, 1.0, 10, {"C", "A"}}},
                           2);
    std::map<BotEmoteEvent, int> counts;
    std::vector<std::string> used;
    ASSERT_NE(control.GetReactionOnEmoteEvent(BotEmoteEvent::GameStart, counts, used), nullptr);
    ASSERT_NE(control.GetReactionOnEmoteEvent(BotEmoteEvent::GameStart, counts, used), nullptr);
    // A shown twice: the list B, C holds nothing already shown.
    EXPECT_EQ(control.GetReactionOnEmoteEvent(BotEmoteEvent::TowerDestroyed, counts, used), nullptr);
    // A refused event must not leave even a zero entry; count is used because operator[] would
    // insert one.
    EXPECT_EQ(counts.count(BotEmoteEvent::TowerDestroyed), 0u);
    // Two entries in the history reach the limit of 2 even though both are "A". From the list C, A
    // only "A" was shown before, so the result does not depend on a random pick.
    const EmoteItem* repeat = control.GetReactionOnEmoteEvent(BotEmoteEvent::UseExpensiveCard, counts, used);
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->UniqueKind(), "A");
}

TEST_F(AIBotEmoteControlTest, NoReactionOrZeroProbabilityGivesNoEmote)
{
    auto control = Control({{BotEmoteEvent::GameStart, -1.0, 10, {"A"}}}, 10);
    std::map<BotEmoteEvent, int> counts;
    std::vector<std::string> used;
    EXPECT_EQ(control.GetReactionOnEmoteEvent(BotEmoteEvent::GameStart, counts, used), nullptr);
    // This event has no reaction in the config, unlike the one above, which has one that cannot
    // pass its probability.
    EXPECT_EQ(control.GetReactionOnEmoteEvent(BotEmoteEvent::TowerDestroyed, counts, used), nullptr);
    EXPECT_TRUE(used.empty());
    EXPECT_TRUE(counts.empty());
}

} // namespace
} // namespace qel
