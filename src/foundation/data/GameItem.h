#pragma once

#include "foundation/data/DataObject.h"

#include <boost/describe/enum.hpp>

#include <string>

namespace qel {

enum class ItemRarity : int { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4, Any = 5 };
BOOST_DESCRIBE_ENUM(ItemRarity, Common, Uncommon, Rare, Epic, Legendary, Any)

// Base of everything that can be owned or counted as an item.
class GameItemBase : public DataObject {};
BOOST_DESCRIBE_STRUCT(GameItemBase, (DataObject), ())

// A catalogue item with a localized name and description. Pictures and meshes are resource
// paths; headless hosts never load them.
class GameItem : public GameItemBase {
public:
    // Localized texts of itemName and description in the current language ("" without text).
    std::string ItemName() const;
    std::string ItemDescription() const;
    const std::string& Icon() const { return icon; }
    ItemRarity Rarity() const { return rarity; }
    const std::string& Mesh() const { return mesh; }

    // The count in decimal, or "<sprite name=\"" + textIconName + "\">" + count.
    std::string LabelCount(int count) const;

    std::string itemName;
    std::string description;
    std::string icon;
    std::string textIconName;
    ItemRarity rarity = ItemRarity::Common;
    std::string mesh;
};
BOOST_DESCRIBE_STRUCT(GameItem, (GameItemBase), (itemName, description, icon, textIconName, rarity, mesh))

} // namespace qel
