/*
 * Pins down the JSON form of the network records in both directions. Writing is compared with the
 * exact text, so a renamed, added or moved field fails, and so does a default value that is left
 * out. Reading goes by key name: absent keys keep their defaults, while a value of the wrong type
 * rejects the record.
 */
#include "rules/protocol/GameDataSerialization.h"

#include "foundation/json/JsonRecord.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace GameDataSerialization;

// Writes a record and reads it back, but leaves the comparison of fields to the caller. When
// reading fails it reports that and returns a default record, so the caller's checks still run.
template <class T>
T RoundTrip(const T& record) {
    auto read = JsonRecord::Parse<T>(JsonRecord::Serialize(record));
    EXPECT_TRUE(read.has_value());
    return read.value_or(T{});
}

TEST(GameDataSerializationTest, RecordsWriteTheirKeysInWireOrderBaseFirst) {
    // The constructor fills the card, the target and the error; id and playerId are set by hand to
    // show that they are written too, ahead of or between other keys as the base orders them.
    CardPlayData play("1_Card_5", "", "PlayError::WrongTurnError");
    play.id = 3;
    play.playerId = "p1";
    PingData ping;
    ping.queueTime = 1;
    // Too large for 32 bits, so the field has to be a 64-bit integer and be written with all its
    // digits and no exponent.
    ping.receiveTime = 639028224000000000;
    GameStateData state;
    state.startData = GameStartData();
    state.startData.seed = 77;
    // Only this deck is filled; the other one shows that an empty list is written as [] and not
    // left out.
    state.startData.myDeck = {CardDescriptionData("c01")};
    state.turnNum = 4;
    state.timeLeft = 12;
    // An entry may hold commas of its own, even a trailing one, and must stay a single JSON
    // string.
    state.restoreLog = {"turn", "card,1_Card_5,"};
    SrvGameCompleteData complete;
    // All other fields are left alone, so the expected text shows that defaults are written out.
    complete.p1 = "a";

    struct Case {
        const char* name;
        std::string json;
        const char* expected;
    };
    // The records that start with id, error and playerId share a base whose keys come first; the
    // three srv records have no such keys. In srvstart the game data stays a string and is not
    // nested as an object.
    const Case cases[] = {
        {"join", JsonRecord::Serialize(PlayerJoinData("tok", "p2")),
         R"({"id":0,"error":"","playerId":"p2","token":"tok"})"},
        {"ready", JsonRecord::Serialize(PlayerReadyData()), R"({"id":0,"error":"","playerId":"","cards":[]})"},
        {"card", JsonRecord::Serialize(play),
         R"({"id":3,"error":"PlayError::WrongTurnError","playerId":"p1","cardId":"1_Card_5","targetId":""})"},
        {"mulligan", JsonRecord::Serialize(MulliganData("2_Hero_0", "")),
         R"({"id":0,"error":"","playerId":"","heroId":"2_Hero_0","cardId":""})"},
        {"endturn", JsonRecord::Serialize(TurnEndData(7)), R"({"id":0,"error":"","playerId":"","turnNum":7,"nextTurnTime":0})"},
        {"endmulligan", JsonRecord::Serialize(MulliganEndData()), R"({"id":0,"error":"","playerId":""})"},
        {"surrender", JsonRecord::Serialize(SurrenderData()), R"({"id":0,"error":"","playerId":""})"},
        {"ping", JsonRecord::Serialize(ping),
         R"({"id":0,"error":"","playerId":"","queueTime":1,"receiveTime":639028224000000000})"},
        {"usermessage", JsonRecord::Serialize(UserMessageData("hi")),
         R"({"id":0,"error":"","playerId":"","message":"hi"})"},
        {"gamecomplete", JsonRecord::Serialize(GameCompleteData("p1", "Surrender")),
         R"({"id":0,"error":"","playerId":"","winner":"p1","reason":"Surrender"})"},
        {"state", JsonRecord::Serialize(state),
         R"({"id":0,"error":"","playerId":"","startData":{"index":0,"firstPlayer":0,"seed":77,)"
         R"("myDeck":[{"cardId":"c01"}],"otherDeck":[]},"turnNum":4,"timeLeft":12,"restoreLog":["turn","card,1_Card_5,"],"turnTime":0})"},
        {"srvstart", JsonRecord::Serialize(SrvGameStartData{"a", "b", "t", "{}"}),
         R"({"p1":"a","p2":"b","token":"t","gameData":"{}"})"},
        {"srvcomplete", JsonRecord::Serialize(complete),
         R"({"winner":"","reason":"","p1":"a","p2":"","turnNum":0,"duration":0,"p1Score":0,"p2Score":0,"token":""})"},
        {"srverror", JsonRecord::Serialize(SrvGameErrorCompleteData{"a", "b", "e", "t"}),
         R"({"p1":"a","p2":"b","error":"e","token":"t"})"},
    };
    // The checks do not stop at the first mismatch, so one run names each record whose form has
    // changed.
    for (const auto& c : cases) {
        EXPECT_EQ(c.json, c.expected) << c.name;
    }
}

TEST(GameDataSerializationTest, RecordsReadBackByNameAndMissingKeysKeepDefaults) {
    GameStateData state;
    // The default id is 0, so -1 shows both that the key is read back and that the sign survives.
    state.id = -1;
    state.startData.index = 1;
    state.startData.firstPlayer = 1;
    state.startData.seed = 1000000;
    state.startData.myDeck = {CardDescriptionData("c01"), CardDescriptionData("c02")};
    state.startData.otherDeck = {CardDescriptionData("c03")};
    state.turnNum = 0;
    state.timeLeft = 15;
    state.restoreLog = {"mulligan,1_Hero_0,"};
    const auto read = RoundTrip(state);
    EXPECT_EQ(read.id, -1);
    EXPECT_EQ(read.startData.seed, 1000000);
    ASSERT_EQ(read.startData.myDeck.size(), 2u);
    EXPECT_EQ(read.startData.myDeck[1].cardId, "c02");
    EXPECT_EQ(read.startData.otherDeck[0].cardId, "c03");
    EXPECT_EQ(read.timeLeft, 15);
    EXPECT_EQ(read.restoreLog, state.restoreLog);

    // A play without a target may travel with the key absent; keys out of order still match.
    const auto play = JsonRecord::Parse<CardPlayData>(R"({"cardId":"2_Card_9","id":5,"extra":true})");
    // The unknown key "extra" is ignored, so a record with additional fields can still be read.
    ASSERT_TRUE(play.has_value());
    EXPECT_EQ(play->cardId, "2_Card_9");
    EXPECT_EQ(play->targetId, "");
    EXPECT_EQ(play->id, 5);

    std::string error;
    // A number in quotes is not converted: "3" for turnNum gives no record at all, not one with
    // the default 0.
    EXPECT_FALSE(JsonRecord::Parse<TurnEndData>(R"({"turnNum":"3"})", &error).has_value());
    // The message has to name the key at fault, so a bad record can be traced to its field.
    EXPECT_NE(error.find("turnNum"), std::string::npos) << error;
}

}  // namespace
}  // namespace qel
