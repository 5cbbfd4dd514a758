// The economy's item kinds as authored: a directly buyable item's offer face, and the kinds
// that only the backend and the content read.

#include "economy/items/EconomyItems.h"

#include "economy/support/ClientBackendSession.h"
#include "foundation/data/GameItemExtended.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Loads the test catalogue afresh for each test, since the items are looked up in a database
// shared by the whole process.
class ItemKindsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The item types are registered before the catalogue that uses them is loaded.
        RegisterFoundationDataTypes();
        RegisterRulesDataTypes();
        RegisterEconomyDataTypes();
        test::LoadCatalogue(test::TestCatalogueFiles());
        test::AddTestTexts();
    }
    // Replaces the shared database with an empty one, so that no later test finds these items.
    void TearDown() override { DataObjectDatabase::Setup({}); }
};

TEST_F(ItemKindsTest, ADirectlyBuyableItemIsOnSaleOnlyWithAPriceThatIsNotEmpty)
{
    struct Case {
        const char* id;
        // The offer id doubles as the on-sale mark: an item that can't be bought has none, yet
        // still answers the other offer questions.
        std::optional<std::string> offerId;
    };
    const Case cases[] = {{"av_knight", "av_knight"}, {"av_mage", std::nullopt}, {"av_rogue", std::nullopt}};
    for (const Case& c : cases) {
        const auto* item = DataObjectDatabase::GetItem<AvatarItem>(c.id);
        ASSERT_NE(item, nullptr) << c.id;
        // Read through the offer interface, as the shop sees it: the item is its own offer, and
        // buying it gives exactly one of itself.
        const IShopOfferData& offer = *item;
        EXPECT_EQ(offer.Id(), c.offerId) << c.id;
        ASSERT_EQ(offer.Result().size(), 1u);
        EXPECT_EQ(offer.Result()[0].itemId, c.id);
        EXPECT_EQ(offer.Result()[0].count, 1);
        EXPECT_EQ(offer.Cost().size(), item->cost.size());
        EXPECT_EQ(offer.BuyLimit(), 0);
        EXPECT_EQ(offer.FreeCooldown(), 0);
        EXPECT_FALSE(offer.OfferPrefab());
        EXPECT_TRUE(offer.CostStats().empty());
        // Compares addresses, not text: the offer must hand out the item's own fields and not
        // copies of them.
        EXPECT_EQ(&offer.UniqueKind(), &item->uniqueKind);
        EXPECT_EQ(&offer.Name(), &item->Name());
    }
    const auto* knight = DataObjectDatabase::GetItem<AvatarItem>("av_knight");
    EXPECT_EQ(knight->Cost()[0].itemId, "gold");
    EXPECT_EQ(knight->Cost()[0].count, 100);
    EXPECT_EQ(knight->releaseDate, "2026-01-15");
    EXPECT_EQ(knight->SmallSprite(), "UI/Avatars/knight_small.png");
    // The real emotes carry no price: not on sale.
    EXPECT_FALSE(DataObjectDatabase::GetItem<EmoteItem>("emote_hello")->Id());
}

// Reads one field or reference from several kinds, so a field that was not loaded shows up as a
// wrong value and an unregistered kind as a missing item.
TEST_F(ItemKindsTest, TheContentKindsLoadWithTheirFieldsAndReferences)
{
    const auto* booster = DataObjectDatabase::GetItem<BoosterDescription>("booster_basic");
    ASSERT_NE(booster, nullptr);
    ASSERT_EQ(booster->Drops().size(), 1u);
    EXPECT_EQ(booster->Drops()[0].quantityMax, 5);
    EXPECT_FLOAT_EQ(booster->Drops()[0].Common, 0.7f);
    EXPECT_EQ(booster->OpenAnimation(), "UI/Animations/booster_open.prefab.json");
    EXPECT_NE(DataObjectDatabase::GetItem<AnyCardItem>("any_card"), nullptr);
    EXPECT_NE(DataObjectDatabase::GetItem<BattlePassItem>("battle_pass"), nullptr);
    EXPECT_EQ(DataObjectDatabase::GetItem<DisenchantRarityRecipe>("disenchant_common")->Shards()[0].count, 5);

    std::vector<DataReference> references;
    // Both calls add to the same list, so the 3 expected below is the total for the recipe and the
    // starting inventory together.
    DataObjectDatabase::GetItem<DisenchantCardRecipe>("disenchant_firebolt")->CollectReferences(references);
    DataObjectDatabase::GetItem<InitialInventory>("initial_default")->CollectReferences(references);
    ASSERT_EQ(references.size(), 3u);
    // A reference carries only a type name and an id; looking each one up as a card shows that the
    // id exists and is of that type.
    for (const auto& reference : references) {
        EXPECT_EQ(reference.requiredType, "CardDescription");
        EXPECT_NE(DataObjectDatabase::GetItem<CardDescription>(reference.uniqueKind), nullptr) << reference.uniqueKind;
    }
}

} // namespace
} // namespace qel
