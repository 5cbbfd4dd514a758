/*
 * Checks how a command name and its payload bytes become a typed request. The first test
 * serializes a record for each of eight client commands, decodes it again and compares a few
 * fields, so writer and reader have to agree. The second feeds input that must be refused and
 * expects a specific status, an error text and no record. Nothing is shared between the two tests.
 */
#include "server/network/ClientRequest.h"

#include "rules/protocol/SerializationUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel {
namespace {

using namespace GameDataSerialization;
using Bytes = std::vector<std::uint8_t>;

TEST(ClientRequestTest, ReadsTheRecordOfEveryClientCommand)
{
    CardPlayData card("1_Card_7", "2_Tower_1");
    // Set apart from the constructor's two arguments, so the comparison below also shows that this
    // field survives the round trip.
    card.id = 4;
    PlayerReadyData ready;
    ready.cards = {CardDescriptionData("knight"), CardDescriptionData("archer")};
    // The checks after the loop pick payloads by position: index 1 must stay "ready" and index 3
    // must stay "card".
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"joingame", SerializationUtils::Serialize(PlayerJoinData("tok", "p1"))},
        {"ready", SerializationUtils::Serialize(ready)},
        {"mulligan", SerializationUtils::Serialize(MulliganData("1_Hero_0", ""))},
        {"card", SerializationUtils::Serialize(card)},
        {"endturn", SerializationUtils::Serialize(TurnEndData(3))},
        {"usermessage", SerializationUtils::Serialize(UserMessageData("{\"emote\":\"e1\"}"))},
        {"surrender", SerializationUtils::Serialize(SurrenderData())},
        {"ping", SerializationUtils::Serialize(PingData())},
    };
    for (const auto& [command, payload] : cases) {
        const ClientRequest request = ClientRequest::Decode(command, payload);
        // Stops at the first command that does not decode, before the code below dereferences a
        // record that would be empty.
        ASSERT_TRUE(request) << command << ": " << request.error;
        EXPECT_TRUE(ClientRequest::IsClientCommand(command));
    }
    const auto decoded = ClientRequest::Decode("card", cases[3].second);
    const auto& played = std::get<CardPlayData>(*decoded.record);
    EXPECT_EQ(played.id, 4);
    EXPECT_EQ(played.cardId, "1_Card_7");
    EXPECT_EQ(played.targetId, "2_Tower_1");
    EXPECT_EQ(std::get<PlayerReadyData>(*ClientRequest::Decode("ready", cases[1].second).record).cards.size(), 2u);
}

TEST(ClientRequestTest, RefusesWhatIsNoClientRequest)
{
    struct Case {
        const char* name;
        std::string command;
        Bytes payload;
        ClientRequest::Status status;
    };
    // The cases fail at successively later stages: the name, an absent payload, unpacking,
    // parsing, then field types and ranges. The last id, 4294967296, is 2^32, one more than 32
    // bits can hold, so it has to be refused rather than wrapped to 0.
    const std::vector<Case> cases = {
        {"a server command", "gamecomplete", SerializationUtils::Serialize(GameCompleteData()),
         ClientRequest::Status::UnknownCommand},
        {"no record", "card", {}, ClientRequest::Status::NoPayload},
        {"bytes that are no packed text", "card", Bytes{1, 2, 3, 4, 5, 6}, ClientRequest::Status::Unreadable},
        {"text that is no JSON", "endturn", QelUtilities::Zip("not json"), ClientRequest::Status::Unreadable},
        {"a field of the wrong type", "endturn", QelUtilities::Zip("{\"turnNum\":\"three\"}"),
         ClientRequest::Status::Unreadable},
        {"an id out of range", "card", QelUtilities::Zip("{\"id\":4294967296}"), ClientRequest::Status::Unreadable},
    };
    for (const auto& c : cases) {
        const ClientRequest request = ClientRequest::Decode(c.command, c.payload);
        EXPECT_FALSE(request) << c.name;
        EXPECT_EQ(request.status, c.status) << c.name;
        EXPECT_FALSE(request.error.empty()) << c.name;
        EXPECT_FALSE(request.record.has_value()) << c.name;
    }
}

}  // namespace
}  // namespace qel
