/*
 * Reads card descriptions from JSON through the registered data types and checks what
 * CardDescription derives from them: values, references, whether the card is a spell or a
 * defender, and its shop offers. Read is the way in for the JSON tests; the others fill a
 * description by hand.
 */
#include "rules/CoreTestSupport.h"

#include "foundation/data/DataObjectTypes.h"
#include "rules/cards/CardDescription.h"
#include "rules/RulesDataTypes.h"
#include "rules/presentation/ShopController.h"
#include "rules/abilities/kinds/StatusAbility.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace qel {
namespace {

std::shared_ptr<CardDescription> Read(const std::string& json, std::string* errorOut = nullptr)
{
    // The types must be known before "$type" can be resolved. This runs on every Read, so
    // registering again has to be harmless.
    RegisterRulesDataTypes();
    std::string error;
    auto object = DataObjectTypes::Read(boost::json::parse(json), "asset", error);
    if (errorOut != nullptr)
        *errorOut = error;
    // Null covers both cases: the reading failed, or the record was of another type.
    return std::dynamic_pointer_cast<CardDescription>(object);
}

TEST(CardDescriptionTest, AuthoredRecordGivesValuesInTextOrder)
{
    const auto card = Read(R"({"$type": "CardDescription", "uniqueKind": "card_x", "manaCost": 3, "health": 0,
        "attack": 2, "obtainableInGame": true, "cost": [{"itemId": "gold", "count": 5}],
        "applyOnCast": [{"Ability": "ab_1", "Value": 2}, {"Ability": "ab_2", "Value": 3, "HardeningValue": 1}],
        "applyOnDeath": [{"Ability": "ab_3", "Value": 4}],
        "applyOnBattleEvent": [{"BattleEventDescription": {"BattleEventType": "DamageReceived"},
                                "Abilities": [{"Ability": "ab_4", "Value": 9}]}]})");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ManaCost(), 3);
    ASSERT_EQ(card->cost.size(), 1u);
    EXPECT_EQ(card->cost[0].Count(), 5);
    // Health decides this: a card with 0 health is a spell, one with 1 is not.
    EXPECT_TRUE(card->IsSpell());
    // Cast values come first, then death values. The hardening of 1 follows its own 3, an absent
    // hardening adds no entry, and the 9 of the battle event is left out.
    EXPECT_EQ(card->FindAllAbilityValues(), (std::vector<int>{2, 3, 1, 4}));
    ASSERT_EQ(card->ApplyOnBattleEvent().size(), 1u);

    std::vector<DataReference> references;
    card->CollectReferences(references);
    std::vector<std::string> paths;
    for (const auto& r : references)
        paths.push_back(r.field + "=" + r.uniqueKind);
    // Unlike the values, the references do include the battle event. Each path names the list and
    // index, so a bad reference can be found in the record.
    EXPECT_EQ(paths, (std::vector<std::string>{"applyOnCast[0].Ability=ab_1", "applyOnCast[1].Ability=ab_2",
                                               "applyOnDeath[0].Ability=ab_3",
                                               "applyOnBattleEvent[0].Abilities[0].Ability=ab_4"}));
}

TEST(CardDescriptionTest, ByteFieldsRefuseValuesOutOfRange)
{
    std::string error;
    // A byte holds 0 to 255, so 300 and -1 are refused. The whole record fails, and the number is
    // not clamped or wrapped.
    EXPECT_EQ(Read(R"({"$type": "CardDescription", "uniqueKind": "card_y", "manaCost": 300})", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read(R"({"$type": "CardDescription", "uniqueKind": "card_y", "health": -1})", &error), nullptr);
}

TEST(CardDescriptionTest, SpellAndDefender)
{
    CardDescription minion;
    minion.health = 1;
    EXPECT_FALSE(minion.IsSpell());

    RegisterRulesDataTypes();
    auto slot = [](std::shared_ptr<const Ability> ability) {
        CardAbility cardAbility;
        cardAbility.SetAbility(std::move(ability));
        return cardAbility;
    };
    CardDescription almost;
    // Two of the three needed abilities are not enough. The missing one is then inserted at the
    // front, so the answer cannot hang on the taunt being first.
    almost.applyOnCast = {slot(std::make_shared<Tount>()), slot(std::make_shared<CantAttackPlayer>())};
    EXPECT_FALSE(almost.IsDefender());
    almost.applyOnCast.insert(almost.applyOnCast.begin(), slot(std::make_shared<CantAttackMinion>()));
    EXPECT_TRUE(almost.IsDefender());
}

TEST(CardDescriptionTest, OffersAreTheCurrentShopsOffersNamedAfterTheCard)
{
    struct Offer final : CurrentShopOffer {
        explicit Offer(std::string id) : id(std::move(id)) {}
        std::string OfferId() const override { return id; }
        std::string id;
    };
    struct Shop final : ShopController {
        std::vector<std::shared_ptr<const CurrentShopOffer>> AvailableOffers() const override
        {
            return {std::make_shared<Offer>("card_x_1"), std::make_shared<Offer>("gold_pack"),
                    std::make_shared<Offer>("card_x")};
        }
    };
    CardDescription card;
    card.uniqueKind = "card_x";
    // With no current shop the list is simply empty.
    EXPECT_TRUE(card.GetOffers().empty());
    Shop shop;
    ShopController::SetCurrent(&shop);
    const auto offers = card.GetOffers();
    // The current shop is a global pointer to a local object. It is cleared before the ASSERT,
    // which could leave the test early and keep it dangling.
    ShopController::SetCurrent(nullptr);
    ASSERT_EQ(offers.size(), 2u);
    // A suffix after the card's name still matches, "gold_pack" does not, and the shop's order is
    // kept.
    EXPECT_EQ(offers[0]->OfferId(), "card_x_1");
    EXPECT_EQ(offers[1]->OfferId(), "card_x");
}

}  // namespace
}  // namespace qel
