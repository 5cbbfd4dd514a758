/*
 * Turns an item's stored localization keys into display text and formats its count labels.
 */
#include "foundation/data/GameItem.h"

#include "foundation/localization/LocalizationUtility.h"

namespace qel {

std::string GameItem::ItemName() const { return LocalizationUtility::LocalizeKey(itemName); }

std::string GameItem::ItemDescription() const { return LocalizationUtility::LocalizeKey(description); }

std::string GameItem::LabelCount(int count) const
{
    // Without an icon the label is the bare number; otherwise the sprite tag directly precedes it,
    // with no space.
    if (textIconName.empty())
        return std::to_string(count);
    return "<sprite name=\"" + textIconName + "\">" + std::to_string(count);
}

} // namespace qel
