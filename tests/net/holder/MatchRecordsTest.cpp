/*
 * Checks the match records in both directions between JSON and C++, and the state the static
 * holder starts with. The parsing tests feed literal JSON through JsonRecord and compare single
 * fields, so they need no backend. The holder test only reads, and depends on nothing in the same
 * process having set the holder up before it.
 */
#include "net/holder/MatchInfoData.h"
#include "net/holder/Player.h"

#include "foundation/json/JsonRecord.h"
#include "rules/protocol/IBattleServerInterface.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(MatchRecordsTest, AMatchInfoReplyLackingKeysKeepsTheirDefaults)
{
    // The unknown key "extra" must not make the parse fail, while keys such as "opponent_player"
    // and "date_start" are left out on purpose to exercise the defaults.
    const auto reply = JsonRecord::Parse<MatchInfoResponse>(
        R"({"status":"ok","match":{"token":"m1","server":"10.0.0.2:8052","deck":["a","b"],"use_customization":true,
            "player":{"nickname":"Ann#eu1","emotes":["e1"]},"deck_customization":{"mainCard":"a"},"extra":5}})");
    ASSERT_TRUE(reply);
    const MatchInfoData& match = reply->match;
    EXPECT_EQ(match.token, "m1");
    EXPECT_EQ(match.server, "10.0.0.2:8052");
    EXPECT_EQ(match.deck, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(match.use_customization);
    EXPECT_FALSE(match.opponent_use_customization);
    EXPECT_EQ(match.player.nickname, "Ann#eu1");
    EXPECT_EQ(match.player.emotes, std::vector<std::string>{"e1"});
    EXPECT_EQ(match.deck_customization.mainCard, "a");
    EXPECT_TRUE(match.opponent_player.nickname.empty());
    EXPECT_EQ(match.date_start, 0);
}

TEST(MatchRecordsTest, AnEmoteTravelsAsItsJsonObject)
{
    EXPECT_EQ(JsonRecord::Serialize(UserMessage{"emote_wave"}), R"({"emote":"emote_wave"})");
    EXPECT_EQ(JsonRecord::Parse<UserMessage>(R"({"emote":"emote_wave"})")->emote, "emote_wave");
}

TEST(MatchRecordsTest, TheHolderStartsWithoutBattleServerAndWithAFreshEnvironment)
{
    EXPECT_EQ(Player::BattleServer(), nullptr);
    EXPECT_EQ(Player::MainServer(), nullptr);
    EXPECT_TRUE(Player::Environment().needCardShuffle);
    EXPECT_TRUE(Player::Environment().needTimerEvents);
    EXPECT_EQ(Player::Environment().clockService, nullptr);
    // -1 is the rating reported before any player data has been set.
    EXPECT_EQ(Player::MyData().Rating(), -1);
}

}  // namespace
}  // namespace qel
