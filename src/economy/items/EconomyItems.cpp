/*
 * Lists the card ids that recipes and starting inventories point to, and ties the authored kinds
 * to the type names they are registered under.
 */
#include "economy/items/EconomyItems.h"

#include "foundation/data/DataObjectTypes.h"

namespace qel {

void DisenchantCardRecipe::CollectReferences(std::vector<DataReference>& out) const
{
    // Empty ids are skipped but still counted, so a label keeps the authored position: {"a", "",
    // "b"} gives cards[0] and cards[2].
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (!cards[i].empty())
            out.push_back({"cards[" + std::to_string(i) + "]", cards[i], "CardDescription"});
}

void InitialInventory::CollectReferences(std::vector<DataReference>& out) const
{
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (!cards[i].empty())
            out.push_back({"cards[" + std::to_string(i) + "]", cards[i], "CardDescription"});
}

void RegisterEconomyDataTypes()
{
    // BoosterSingleDrop has no entry: it is a plain struct inside BoosterDescription, not a data
    // object.
    DataObjectTypes::Register<AnyCardItem>("AnyCardItem");
    DataObjectTypes::Register<BattlePassItem>("BattlePassItem");
    DataObjectTypes::Register<BoosterDescription>("BoosterDescription");
    DataObjectTypes::Register<DisenchantCardRecipe>("DisenchantCardRecipe");
    DataObjectTypes::Register<DisenchantRarityRecipe>("DisenchantRarityRecipe");
    DataObjectTypes::Register<InitialInventory>("InitialInventory");
}

} // namespace qel
