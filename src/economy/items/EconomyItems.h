#pragma once

// The authored item kinds of the economy that only the backend and the content read: the
// client loads them into the catalogue and shows them, but no client rule depends on their
// fields. Immutable once loaded.

#include "foundation/data/GameItem.h"
#include "foundation/data/GameItemCount.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// A reward item that stands for "any card".
class AnyCardItem : public GameItem {};
BOOST_DESCRIBE_STRUCT(AnyCardItem, (GameItem), ())

// The battle-pass item.
class BattlePassItem : public GameItem {};
BOOST_DESCRIBE_STRUCT(BattlePassItem, (GameItem), ())

// One drop of a booster: how many cards, and a weight per rarity.
struct BoosterSingleDrop {
    std::int32_t quantityMin = 0;
    std::int32_t quantityMax = 0;
    float Common = 0;
    float Uncommon = 0;
    float Rare = 0;
    float Epic = 0;
    float Legendary = 0;
};
BOOST_DESCRIBE_STRUCT(BoosterSingleDrop, (), (quantityMin, quantityMax, Common, Uncommon, Rare, Epic, Legendary))

// A booster: the backend opens it; the reward screen plays `openAnimation` (a full-screen
// animation template path, empty for none) before it shows what one held.
class BoosterDescription : public GameItem {
public:
    using SingleDrop = BoosterSingleDrop;
    const std::vector<SingleDrop>& Drops() const { return drops; }
    const std::string& OpenAnimation() const { return openAnimation; }

    std::vector<SingleDrop> drops;
    std::string openAnimation;
};
BOOST_DESCRIBE_STRUCT(BoosterDescription, (GameItem), (drops, openAnimation))

// What disenchanting the listed cards (by card id) yields.
class DisenchantCardRecipe : public DataObject {
public:
    const std::vector<std::string>& Cards() const { return cards; }
    const std::vector<GameItemCount>& Shards() const { return shards; }
    void CollectReferences(std::vector<DataReference>& out) const override;

    std::vector<std::string> cards;
    std::vector<GameItemCount> shards;
};
BOOST_DESCRIBE_STRUCT(DisenchantCardRecipe, (DataObject), (cards, shards))

// What disenchanting a card of one rarity yields.
class DisenchantRarityRecipe : public DataObject {
public:
    ItemRarity Rarity() const { return rarity; }
    const std::vector<GameItemCount>& Shards() const { return shards; }

    ItemRarity rarity = ItemRarity::Common;
    std::vector<GameItemCount> shards;
};
BOOST_DESCRIBE_STRUCT(DisenchantRarityRecipe, (DataObject), (rarity, shards))

// The inventory a new player of one user group starts with (read by the backend's tools).
// `cards` are card ids; `userGroup` names the A/B-test group configuration.
class InitialInventory : public DataObject {
public:
    void CollectReferences(std::vector<DataReference>& out) const override;

    std::string listId;
    std::vector<GameItemCount> inventory;
    std::vector<std::string> cards;
    std::string userGroup;
};
BOOST_DESCRIBE_STRUCT(InitialInventory, (DataObject), (listId, inventory, cards, userGroup))

// Registers the kinds above with the data object types (hosts, tests and tools call it once).
void RegisterEconomyDataTypes();

} // namespace qel
