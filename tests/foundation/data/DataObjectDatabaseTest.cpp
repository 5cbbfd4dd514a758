#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/CatalogueRef.h"
#include "foundation/data/DataObjectTypes.h"
#include "foundation/core/EngineLog.h"
#include "foundation/data/FoundationDataTypes.h"
#include "foundation/data/GameItemExtended.h"
#include "foundation/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qel {
namespace {

// A card-like item that is a GameItemBase but not a GameItem.
class TestCard : public GameItemBase {};

template <class T>
std::shared_ptr<T> Make(const std::string& kind, const std::string& name = {})
{
    auto object = std::make_shared<T>();
    object->uniqueKind = kind;
    DataObjectTypes::SetName(*object, name.empty() ? kind : name);
    return object;
}

using test::EngineLogCapture;

TEST(DataObjectDatabaseTest, LookupsAnswerByIdAndByType)
{
    DataObjectDatabase::Setup({{"gold", Make<GameItem>("gold")},
                               {"card_a", Make<TestCard>("card_a")},
                               {"smile", Make<EmoteItem>("smile")},
                               {"avatar", Make<AvatarItem>("avatar")}});

    EXPECT_NE(DataObjectDatabase::GetItem<GameItem>("gold"), nullptr);
    EXPECT_NE(DataObjectDatabase::GetItem<DataObject>("card_a"), nullptr);
    EXPECT_NE(DataObjectDatabase::GetItem<GameItemBase>("card_a"), nullptr);
    // A card is an item base but not a catalogue item.
    EXPECT_EQ(DataObjectDatabase::GetItem<GameItem>("card_a"), nullptr);
    EXPECT_EQ(DataObjectDatabase::GetItem<GameItem>(""), nullptr);
    EXPECT_EQ(DataObjectDatabase::GetItem<GameItem>("nothing"), nullptr);
    EXPECT_EQ(DataObjectDatabase::GetItem<EmoteItem>("avatar"), nullptr);

    std::vector<std::string> items;
    for (const GameItem* item : DataObjectDatabase::GetItems<GameItem>())
        items.push_back(item->uniqueKind);
    EXPECT_EQ(items, (std::vector<std::string>{"gold", "smile", "avatar"}));
    EXPECT_TRUE(DataObjectDatabase::GetItems<TestCard>().size() == 1);
}

TEST(DataObjectDatabaseTest, SetupReplacesTheCatalogueAndLogsEveryEntry)
{
    RegisterFoundationDataTypes();
    DataObjectDatabase::Setup({{"first", Make<GameItem>("first")}});
    EngineLogCapture log;

    DataObjectDatabase::Setup({{"b", Make<GameItem>("b", "Gold")}, {"a", Make<GameItem>("a", "Gem")}});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "DataObjectDatabase.Setup(Count=2):"
                            "\nb -> (GameItem UniqueKind=b Name=Gold)"
                            "\na -> (GameItem UniqueKind=a Name=Gem)");
    EXPECT_EQ(DataObjectDatabase::GetItem<DataObject>("first"), nullptr);

    DataObjectDatabase::Setup({});
    EXPECT_EQ(log.lines.back(), "DataObjectDatabase.Setup(Count=0):");
    EXPECT_EQ(DataObjectDatabase::GetItem<DataObject>("b"), nullptr);
    EXPECT_TRUE(DataObjectDatabase::GetItems<DataObject>().empty());
}

TEST(DataObjectDatabaseTest, RepeatedKeyIsRefusedAndKeepsThePreviousCatalogue)
{
    DataObjectDatabase::Setup({{"kept", Make<GameItem>("kept")}});
    EXPECT_THROW(DataObjectDatabase::Setup({{"x", Make<GameItem>("x")}, {"x", Make<GameItem>("x")}}),
                 std::invalid_argument);
    EXPECT_NE(DataObjectDatabase::GetItem<GameItem>("kept"), nullptr);
}

TEST(DataObjectDatabaseTest, SharedObjectsOutliveALaterSetup)
{
    DataObjectDatabase::Setup({{"kept", Make<GameItem>("kept")}});
    std::shared_ptr<const GameItem> held = DataObjectDatabase::GetShared<GameItem>("kept");
    DataObjectDatabase::Setup({});
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->uniqueKind, "kept");
}

TEST(GameItemTest, LabelCountShowsTheInlineSpriteWhenTheItemHasOne)
{
    GameItem plain;
    EXPECT_EQ(plain.LabelCount(5), "5");
    GameItem gold;
    gold.textIconName = "gold";
    EXPECT_EQ(gold.LabelCount(5), "<sprite name=\"gold\">5");
}

// A holder that refers to another object by its unique kind, resolved when the catalogue is set up.
class Referrer : public DataObject {
public:
    std::string target;
    CatalogueRef<GameItem> ref;
    void ResolveReferences() const override { ref.Resolve(target); }
};

TEST(DataObjectDatabaseTest, ResolvedReferencesFollowTheCurrentCatalogue)
{
    auto referrer = Make<Referrer>("referrer");
    referrer->target = "gold";
    auto firstGold = Make<GameItem>("gold");
    DataObjectDatabase::Setup({{"gold", firstGold}, {"referrer", referrer}});
    EXPECT_EQ(referrer->ref.Get(referrer->target), firstGold.get());

    // A copy made before the catalogue is replaced, and a reference never resolved, both
    // answer from the catalogue of the moment, never from a dropped one.
    const Referrer copy = *referrer;
    CatalogueRef<GameItem> unresolved;
    auto secondGold = Make<GameItem>("gold");
    DataObjectDatabase::Setup({{"gold", secondGold}});
    struct Case {
        const char* what;
        const CatalogueRef<GameItem>* ref;
    };
    for (const Case& c : {Case{"resolved in the old catalogue", &referrer->ref}, Case{"copied", &copy.ref},
                          Case{"never resolved", &unresolved}}) {
        EXPECT_EQ(c.ref->Get("gold"), secondGold.get()) << c.what;
        EXPECT_EQ(c.ref->Get("silver"), nullptr) << c.what;
    }
    DataObjectDatabase::Setup({});
    EXPECT_EQ(referrer->ref.Get("gold"), nullptr);
}

} // namespace
} // namespace qel
