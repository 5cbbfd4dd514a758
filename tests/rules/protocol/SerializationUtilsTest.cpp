/*
 * Sends protocol records through Serialize and Deserialize and checks the JSON inside the zipped
 * bytes, the failures on bad input and the lookup of ids afterwards. Records carry cards and
 * entities only as ids: decks are rebuilt from the installed card descriptions, and a play is
 * resolved against a board. The deck and play tests therefore need the fixture's CoreWorld, while
 * the others work on plain data.
 */
#include "rules/protocol/SerializationUtils.h"

#include "foundation/core/GameException.h"
#include "rules/CoreTestSupport.h"
#include "rules/board/Board.h"
#include "rules/protocol/GameDataSerialization.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qel {
namespace {

using namespace GameDataSerialization;

TEST(SerializationUtilsTest, NoRecordIsNoBytesAndBack) {
    EXPECT_TRUE(SerializationUtils::Serialize(static_cast<const MulliganData*>(nullptr)).empty());
    EXPECT_FALSE(SerializationUtils::Deserialize<MulliganData>({}).has_value());
    // The error starts out non-empty to show that it gets cleared: empty input means no record,
    // which is not a failure.
    std::string error = "x";
    EXPECT_FALSE(SerializationUtils::TryDeserialize<MulliganData>({}, &error).has_value());
    EXPECT_EQ(error, "");
}

TEST(SerializationUtilsTest, PayloadRoundTripKeepsEmptyIdsAndReasonNames) {
    MulliganData finished("1_Hero_0", "");
    finished.id = -1;
    const auto bytes = SerializationUtils::Serialize(finished);
    // The exact text pins the field order, with id, error and playerId ahead of the record's own
    // fields, and shows that empty strings are written, not left out.
    EXPECT_EQ(QelUtilities::UnZip(bytes), R"({"id":-1,"error":"","playerId":"","heroId":"1_Hero_0","cardId":""})");
    const auto mulligan = SerializationUtils::Deserialize<MulliganData>(bytes);
    ASSERT_TRUE(mulligan.has_value());
    EXPECT_EQ(mulligan->heroId, "1_Hero_0");
    EXPECT_EQ(mulligan->cardId, "");
    EXPECT_EQ(mulligan->id, -1);

    const auto complete = SerializationUtils::Deserialize<GameCompleteData>(
        SerializationUtils::Serialize(GameCompleteData("p2", GameCompleteReason::Surrender)));
    ASSERT_TRUE(complete.has_value());
    // The constructor takes the enum, but the record holds and sends the reason by name.
    EXPECT_EQ(complete->reason, "Surrender");
    EXPECT_EQ(complete->winner, "p2");
}

TEST(SerializationUtilsTest, ReasonNamesReadInAnyCaseOrAsNumbers) {
    struct Case {
        const char* text;
        GameCompleteReason expected;
    };
    // "2" is read as the enum's number. Unknown text such as "draw" and the empty string both give
    // the fallback passed as the second argument.
    const Case cases[] = {
        {"Surrender", GameCompleteReason::Surrender}, {"disconnect", GameCompleteReason::Disconnect},
        {"ERROR", GameCompleteReason::Error},         {"2", GameCompleteReason::Disconnect},
        {"draw", GameCompleteReason::Default},        {"", GameCompleteReason::Default},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameCompleteReasonFromString(c.text, GameCompleteReason::Default), c.expected) << c.text;
    }
    EXPECT_EQ(ToString(GameCompleteReason::Disconnect), "Disconnect");
    EXPECT_EQ(GameCompleteReasonFromString(ToString(GameCompleteReason::Error), GameCompleteReason::Default),
              GameCompleteReason::Error);
}

TEST(SerializationUtilsTest, BadPayloadsFailAsTheyShould) {
    // These bytes already fail at unpacking, which throws PayloadException. TryDeserialize turns
    // the same failure into an empty result plus an error text.
    const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_THROW(SerializationUtils::Deserialize<TurnEndData>(garbage), PayloadException);
    std::string error;
    EXPECT_FALSE(SerializationUtils::TryDeserialize<TurnEndData>(garbage, &error).has_value());
    EXPECT_FALSE(error.empty());

    // This one unpacks correctly and fails only as JSON, because the key has no quotes.
    const auto notJson = QelUtilities::Zip("{turnNum: 3");
    EXPECT_THROW(SerializationUtils::Deserialize<TurnEndData>(notJson), std::runtime_error);
    // Valid JSON with a string where a number belongs: the error text has to name the field.
    const auto wrongType = QelUtilities::Zip(R"({"turnNum":"3"})");
    EXPECT_FALSE(SerializationUtils::TryDeserialize<TurnEndData>(wrongType, &error).has_value());
    EXPECT_NE(error.find("turnNum"), std::string::npos) << error;
}

class WireDeckTest : public ::testing::Test {
protected:
    // Lives as long as the test, since the decks and boards refer to its card descriptions.
    test::CoreWorld world;
};

TEST_F(WireDeckTest, DeckRoundTripGivesNewCardsOfTheSameDescriptionsInOrder) {
    std::vector<const CardDescription*> order = world.TenCards();
    // Swapping the ends puts c_j first and c_a last, so a round trip that fell back to the
    // catalogue's order would be noticed.
    std::swap(order[0], order[9]);
    DeckCardList deck(order);
    const PlayerReadyData ready(deck);
    ASSERT_EQ(ready.cards.size(), 10u);
    EXPECT_EQ(ready.cards[0].cardId, "c_j");
    EXPECT_EQ(ready.cards[9].cardId, "c_a");

    const auto back = SerializationUtils::Deserialize<PlayerReadyData>(SerializationUtils::Serialize(ready))->GetDeck();
    ASSERT_EQ(back->Count(), 10);
    for (int i = 0; i < 10; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Descriptions are shared, so the pointers must be equal, while the cards themselves must
        // be new objects.
        EXPECT_EQ(back->Cards()[index]->Description(), deck.Cards()[index]->Description()) << i;
        EXPECT_NE(back->Cards()[index].get(), deck.Cards()[index].get()) << i;
    }

    const GameStartData start(deck, *back, 1, 0, 4242);
    // The first deck passed becomes myDeck and the second otherDeck.
    EXPECT_EQ(start.myDeck[0].cardId, "c_j");
    EXPECT_EQ(start.otherDeck[9].cardId, "c_a");
    EXPECT_EQ(CardDescriptionData::FromCardList(std::vector<std::string>{"c_b", "c_c"})->Count(), 2);
}

TEST_F(WireDeckTest, UnknownCardIdIsBrokenData) {
    try {
        // "c_a" is known, so the failure comes from the second id. The catch block is there to
        // check the message, which has to name that id.
        CardDescriptionData::FromCardList(std::vector<std::string>{"c_a", "nope"});
        FAIL() << "no failure";
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "No available card `nope` not found");
    }
}

TEST_F(WireDeckTest, PlayRecordResolvesOnlyCardsAsTheCardAndAnEmptyTargetAsNone) {
    auto board = world.MakeBoard();
    board->GetTurn().Init(*board->Player1Hero());
    const Card* inHand = board->Player1Hero()->AttachedHand().Cards()[0].get();

    Card* card = nullptr;
    GameEntity* target = nullptr;
    CardPlayData(inHand->NetworkId(), "").GetObjects(*board, card, target);
    EXPECT_EQ(card, inHand);
    EXPECT_EQ(target, nullptr);

    // Both variables still hold results from the call above, so the null card shows that
    // GetObjects overwrites it. The tower exists but is not a card, and that gives null instead of
    // an exception.
    CardPlayData("1_Tower_1", "2_Hero_0").GetObjects(*board, card, target);
    EXPECT_EQ(card, nullptr);
    EXPECT_EQ(target, board->Player2Hero());
    board->Dispose();
}

}  // namespace
}  // namespace qel
