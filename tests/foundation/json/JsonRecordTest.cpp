#include "foundation/json/JsonRecord.h"

#include <boost/describe/class.hpp>
#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qel::test_json {

enum class Color { Red = 0, Green = 1, Blue = 5 };
BOOST_DESCRIBE_ENUM(Color, Red, Green, Blue)

enum class Raw : int { A = 0 };

struct Item {
    std::string itemId;
    int count = 0;
};
BOOST_DESCRIBE_STRUCT(Item, (), (itemId, count))

struct Base {
    int id = -1;
    std::string error;
};
BOOST_DESCRIBE_STRUCT(Base, (), (id, error))

struct Record : Base {
    bool flag = false;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    double ratio = 0.5;
    float f = 0;
    Color color = Color::Green;
    Raw raw = Raw::A;
    std::vector<Item> items;
    std::vector<std::string> names;
    std::optional<int> maybe;
    std::optional<Item> maybeItem;
    Item nested;
    std::map<std::string, int> counts;
    std::map<int, std::string> byNumber;
    std::string class_;
    boost::json::value any;
};
BOOST_DESCRIBE_STRUCT(Record, (Base),
                      (flag, big, small, ratio, f, color, raw, items, names, maybe, maybeItem, nested, counts,
                       byNumber, class_, any))

TEST(JsonRecord, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    std::string error;
    auto r = JsonRecord::Parse<Record>(R"({"flag":true,"unknown":{"deep":[1,2]},"ratio":2})", &error);
    ASSERT_TRUE(r) << error;
    EXPECT_TRUE(r->flag);
    EXPECT_EQ(r->ratio, 2.0);
    EXPECT_EQ(r->id, -1);
    EXPECT_EQ(r->color, Color::Green);
    EXPECT_FALSE(r->maybe.has_value());
}

TEST(JsonRecord, ReadsEveryFieldKind) {
    std::string error;
    auto r = JsonRecord::Parse<Record>(R"({
        "id": 7, "error": "E", "flag": false, "big": 9007199254740993, "small": 255, "ratio": 1.25,
        "f": 3, "color": "blue", "raw": 0,
        "items": [{"itemId": "a", "count": 2}, {"itemId": "b"}], "names": ["x", "y"],
        "maybe": 4, "maybeItem": {"itemId": "m"}, "nested": {"count": 3},
        "counts": {"gold": 10}, "byNumber": {"-3": "minus"}, "class": "c", "any": {"k": [true]}
    })", &error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->id, 7);
    EXPECT_EQ(r->error, "E");
    EXPECT_EQ(r->big, 9007199254740993);
    EXPECT_EQ(r->small, 255);
    EXPECT_EQ(r->f, 3.0f);
    EXPECT_EQ(r->color, Color::Blue);
    ASSERT_EQ(r->items.size(), 2u);
    EXPECT_EQ(r->items[1].itemId, "b");
    EXPECT_EQ(r->items[1].count, 0);
    EXPECT_EQ(r->names, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(r->maybe, 4);
    ASSERT_TRUE(r->maybeItem);
    EXPECT_EQ(r->maybeItem->itemId, "m");
    EXPECT_EQ(r->nested.count, 3);
    EXPECT_EQ(r->counts.at("gold"), 10);
    EXPECT_EQ(r->byNumber.at(-3), "minus");
    EXPECT_EQ(r->class_, "c");
    EXPECT_TRUE(r->any.at("k").at(0).as_bool());
}

struct FailCase {
    const char* json;
    const char* errorPart;
};

// Readable, stable test names (the default prints the pointers' bytes).
void PrintTo(const FailCase& c, std::ostream* os) { *os << (*c.json ? c.json : "(empty text)"); }

class JsonRecordWrongType : public ::testing::TestWithParam<FailCase> {};

TEST_P(JsonRecordWrongType, IsAReportedFailureNamingTheField) {
    std::string error;
    auto r = JsonRecord::Parse<Record>(GetParam().json, &error);
    EXPECT_FALSE(r.has_value());
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRecordWrongType,
    ::testing::Values(FailCase{R"({"id":"7"})", "id: expected an integer"},
                      FailCase{R"({"id":1.5})", "id: expected an integer"},
                      FailCase{R"({"id":3000000000})", "id: integer out of range"},
                      FailCase{R"({"small":256})", "small: integer out of range"},
                      FailCase{R"({"small":-1})", "small: expected a non-negative integer"},
                      FailCase{R"({"flag":1})", "flag: expected true or false"},
                      FailCase{R"({"flag":null})", "flag: expected true or false"},
                      FailCase{R"({"ratio":"x"})", "ratio: expected a number"},
                      FailCase{R"({"f":1e39})", "f: number out of range"},
                      FailCase{R"({"f":1e400})", "f: number out of range"},
                      FailCase{R"({"ratio":1e400})", "ratio: number out of range"},
                      FailCase{R"({"ratio":-1e400})", "ratio: number out of range"},
                      FailCase{R"({"error":5})", "error: expected a string"},
                      FailCase{R"({"color":3})", "color: value outside the enumeration"},
                      FailCase{R"({"color":"purple"})", "color: unknown enumerator name \"purple\" (allowed: "},
                      FailCase{R"({"raw":"A"})", "raw: expected an integer"},
                      FailCase{R"({"items":{}})", "items: expected an array"},
                      FailCase{R"({"items":[{"itemId":"a"},{"count":"2"}]})", "items[1].count: expected an integer"},
                      FailCase{R"({"nested":[]})", "nested: expected an object"},
                      FailCase{R"({"counts":{"gold":"x"}})", "counts.gold: expected an integer"},
                      FailCase{R"({"byNumber":{"one":"x"}})", "byNumber.one: bad map key"},
                      FailCase{R"({"maybeItem":{"count":true}})", "maybeItem.count: expected an integer"},
                      FailCase{R"([1])", "expected an object"},
                      FailCase{R"({"id":)", "invalid JSON"},
                      FailCase{R"({"id":1} trailing)", "invalid JSON"},
                      FailCase{"{\"id\":1,\n  \"name\": x}", "invalid JSON at line 2, column 11: "},
                      FailCase{"", "invalid JSON"}));

TEST(JsonRecord, DeepNestingIsRefusedNotACrash) {
    std::string deep(100000, '[');
    std::string error;
    EXPECT_FALSE(JsonRecord::Parse<Record>(R"({"any":)" + deep, &error));
    EXPECT_NE(error.find("invalid JSON"), std::string::npos);
}

TEST(JsonRecord, NullResetsTextsListsAndRecords) {
    Record r;
    r.error = "x";
    r.items = {Item{"a", 1}};
    r.nested.count = 5;
    r.maybe = 1;
    ASSERT_TRUE(JsonRecord::Parse(R"({"error":null,"items":null,"nested":null,"maybe":null})", r));
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.items.empty());
    EXPECT_EQ(r.nested.count, 0);
    EXPECT_FALSE(r.maybe);
}

TEST(JsonRecord, WritesKeysInDeclarationOrderBaseFieldsFirst) {
    Record r;
    r.id = 3;
    r.items = {Item{"a", 1}};
    r.counts = {{"b", 2}};
    r.byNumber = {{4, "four"}};
    r.color = Color::Blue;
    r.class_ = "q\"\n";
    EXPECT_EQ(JsonRecord::Serialize(r),
              R"({"id":3,"error":"","flag":false,"big":0,"small":0,"ratio":0.5,"f":0,"color":5,"raw":0,)"
              R"("items":[{"itemId":"a","count":1}],"names":[],"maybe":null,"maybeItem":null,)"
              R"("nested":{"itemId":"","count":0},"counts":{"b":2},"byNumber":{"4":"four"},"class":"q\"\n","any":null})");
}

TEST(JsonRecord, WrittenRecordReadsBackEqual) {
    Record r;
    r.id = -9;
    r.big = -(std::int64_t(1) << 62);
    r.ratio = 0.1;
    r.f = -0.0f;
    r.names = {"\x01", "\xc3\xa9"};
    r.maybeItem = Item{"z", 9};
    r.any = boost::json::parse(R"({"a":[1,2.5,"s",null]})");
    std::string error;
    auto back = JsonRecord::Parse<Record>(JsonRecord::Serialize(r), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(JsonRecord::Serialize(*back), JsonRecord::Serialize(r));
    EXPECT_EQ(back->ratio, 0.1);
    EXPECT_TRUE(std::signbit(back->f)) << "negative zero keeps its sign";
    EXPECT_EQ(back->names, r.names);
    auto indented = JsonRecord::Parse<Record>(JsonRecord::SerializeIndented(r), &error);
    ASSERT_TRUE(indented) << error;
    EXPECT_EQ(JsonRecord::Serialize(*indented), JsonRecord::Serialize(r));
}

TEST(JsonRecord, ValueFormKeepsTheKeyOrder) {
    Item item{"a", 2};
    const boost::json::value v = JsonRecord::ToValue(item);
    ASSERT_TRUE(v.is_object());
    EXPECT_EQ(v.get_object().begin()->key(), "itemId");
    EXPECT_EQ(JsonRecord::Serialize(v), R"({"itemId":"a","count":2})");
    Item back;
    ASSERT_TRUE(JsonRecord::Read(v, back));
    EXPECT_EQ(back.count, 2);
}

TEST(JsonRecord, IndentedTextUsesTwoBlanksPerLevel) {
    Item item{"a", 1};
    EXPECT_EQ(JsonRecord::SerializeIndented(item), "{\n  \"itemId\": \"a\",\n  \"count\": 1\n}");
    std::vector<std::vector<int>> nested{{}, {1}};
    EXPECT_EQ(JsonRecord::SerializeIndented(nested), "[\n  [],\n  [\n    1\n  ]\n]");
}

} // namespace qel::test_json
