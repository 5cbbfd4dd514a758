/*
 * Checks how a log is written to and read from strings, and how two logs are compared for the last
 * position up to which they agree. No board is involved, so the ids are plain text here.
 */
#include "rules/protocol/RestoreLog.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Strings that cannot be read are dropped without an error, so a typo in a test shortens the log.
RestoreLog MakeLog(const std::vector<std::string>& strings) {
    RestoreLog log;
    log.FillFromSerializedData(strings);
    return log;
}

TEST(RestoreLogTest, TextFormKeepsEmptyTargetAndFinishedMulligan) {
    RestoreLog log;
    log.LogEndTurn();
    log.LogPlayCard("1_Card_5", "");
    log.LogMulligan("2_Hero_0", "");
    log.LogPlayCard("2_Card_7", "1_Tower_1");
    log.LogMulligan("1_Hero_0", "1_Card_6");

    // The trailing comma keeps an empty target or card id as a field of its own.
    const std::vector<std::string> expected = {
        "turn", "card,1_Card_5,", "mulligan,2_Hero_0,", "card,2_Card_7,1_Tower_1",
        "mulligan,1_Hero_0,1_Card_6"};
    EXPECT_EQ(log.BuildSerializedData(), expected);

    const auto read = MakeLog(expected);
    ASSERT_EQ(read.LogLength(), 5);
    EXPECT_EQ(read.TurnEnds(), 1);
    EXPECT_EQ(read.Entries(), log.Entries());
    EXPECT_EQ(read.CalcEqualIndex(log), 4);
    EXPECT_EQ(read.BuildSerializedData(), expected);
}

TEST(RestoreLogTest, FillSkipsUnknownAndShortStringsAndReplacesOldEntries) {
    RestoreLog log;
    log.LogPlayCard("old", "");
    log.LogEndTurn();
    // Three of the nine strings survive: both "turn" entries and the last card. A missing field or
    // different case drops a string, an extra field is ignored, and the old entries go together
    // with their turn count.
    log.FillFromSerializedData({"turn", "card", "card,1_Card_5", "mulligan,1_Hero_0", "attack,a,b",
                                "", "Turn", "turn", "card,1_Card_5,,extra"});
    ASSERT_EQ(log.LogLength(), 3);
    EXPECT_EQ(log.TurnEnds(), 2);
    EXPECT_EQ(log.Entries()[2], RestoreLog::Entry(RestoreLog::PlayCard{"1_Card_5", ""}));
}

TEST(RestoreLogTest, EqualIndexIsTheLastAgreeingPosition) {
    const std::vector<std::string> base = {"mulligan,1_Hero_0,", "mulligan,2_Hero_0,1_Card_5",
                                           "card,1_Card_6,2_Tower_1", "turn"};
    struct Case {
        const char* name;
        std::vector<std::string> a;
        std::vector<std::string> b;
        int expected;
    };
    // The result is an index, so -1 means no common start. In the "differs in the middle" case
    // index 2 differs, giving 1 even though index 3 agrees again.
    const Case cases[] = {
        {"identical", base, base, 3},
        {"both empty", {}, {}, -1},
        {"one empty", base, {}, -1},
        {"first differs", base, {"mulligan,1_Hero_0,1_Card_5", "mulligan,2_Hero_0,1_Card_5"}, -1},
        {"prefix", base, {base[0], base[1]}, 1},
        {"extension", {base[0]}, base, 0},
        {"differs in the middle", base, {base[0], base[1], "card,1_Card_6,", "turn"}, 1},
        {"kinds differ", {"turn"}, {"card,1_Card_6,"}, -1},
        {"mulligan hero differs", {"mulligan,1_Hero_0,"}, {"mulligan,2_Hero_0,"}, -1},
    };
    for (const auto& c : cases) {
        const auto a = MakeLog(c.a);
        const auto b = MakeLog(c.b);
        EXPECT_EQ(a.CalcEqualIndex(b), c.expected) << c.name;
        EXPECT_EQ(b.CalcEqualIndex(a), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace qel
