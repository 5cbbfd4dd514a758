#include "foundation/data/DataObjectTypes.h"
#include "foundation/data/FoundationDataTypes.h"
#include "foundation/data/GameItemExtended.h"
#include "foundation/json/JsonRecord.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

struct GainRow {
    int mana = 0;
    int maxMana = 0;
};
BOOST_DESCRIBE_STRUCT(GainRow, (), (mana, maxMana))

class TestTable : public DataObject {
public:
    std::vector<GainRow> rows;
    std::string targetItem;
    void CollectReferences(std::vector<DataReference>& out) const override
    {
        if (!targetItem.empty())
            out.push_back({"targetItem", targetItem, "GameItem"});
    }
};
BOOST_DESCRIBE_STRUCT(TestTable, (DataObject), (rows, targetItem))

boost::json::value Json(std::string_view text) { return *JsonRecord::ParseValue(text); }

class DataObjectTypesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterFoundationDataTypes();
        DataObjectTypes::Register<TestTable>("TestTable");
    }
};

TEST_F(DataObjectTypesTest, AuthoredRecordBuildsItsRegisteredType)
{
    std::string error;
    auto object = DataObjectTypes::Read(
        Json(R"({"$type":"EmoteItem","uniqueKind":"smile","itemName":"Emote.Smile","rarity":"Epic","extra":1})"),
        "Smile", error);
    ASSERT_NE(object, nullptr) << error;
    auto* emote = dynamic_cast<EmoteItem*>(object.get());
    ASSERT_NE(emote, nullptr);
    EXPECT_EQ(emote->uniqueKind, "smile");
    EXPECT_EQ(emote->itemName, "Emote.Smile");
    EXPECT_EQ(emote->rarity, ItemRarity::Epic);
    EXPECT_EQ(emote->ToString(), "(EmoteItem UniqueKind=smile Name=Smile)");
    EXPECT_TRUE(DataObjectTypes::IsA(*emote, "GameItem"));
    EXPECT_FALSE(DataObjectTypes::IsA(*emote, "AvatarItem"));

    auto table = DataObjectTypes::Read(
        Json(R"({"$type":"TestTable","uniqueKind":"t","rows":[{"mana":1,"maxMana":1},{"mana":2}]})"), "t", error);
    ASSERT_NE(table, nullptr) << error;
    const auto& rows = static_cast<TestTable&>(*table).rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].mana, 2);
    EXPECT_EQ(rows[1].maxMana, 0);
}

TEST_F(DataObjectTypesTest, BadRecordsAreRefusedWithTheFieldNamed)
{
    struct Case {
        const char* record;
        const char* errorPart;
    };
    const Case cases[] = {
        {R"({"uniqueKind":"x"})", "$type"},
        {R"({"$type":"NoSuchType","uniqueKind":"x"})", "unknown data object type"},
        {R"({"$type":"EmoteItem","uniqueKind":"x","rarity":"Mythic"})", "rarity"},
        {R"({"$type":"EmoteItem","uniqueKind":"x","rarity":17})", "rarity"},
        {R"({"$type":"TestTable","uniqueKind":"x","rows":[{"mana":"one"}]})", "rows[0].mana"},
        {R"([1,2])", "JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(DataObjectTypes::Read(Json(c.record), "x", error), nullptr) << c.record;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.record << " -> " << error;
    }
}

TEST_F(DataObjectTypesTest, RegistrationListsTheRecordKeysBaseFirst)
{
    auto info = DataObjectTypes::Find("TestTable");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->fields, (std::vector<std::string>{"uniqueKind", "rows", "targetItem"}));
    EXPECT_FALSE(DataObjectTypes::Find("Nothing").has_value());
}

} // namespace
} // namespace qel
