/*
 * Turns an item rarity into display text by picking its localization key and resolving it through
 * LocalizationUtility. The language controller keeps no language of its own: it passes the choice
 * on to the shared LocalizationService.
 */
#include "foundation/localization/RarityLocalization.h"

#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/LocalizationUtility.h"

namespace qel {

std::string RarityLocalization::LocalizeRarity(ItemRarity rarity)
{
    switch (rarity) {
    case ItemRarity::Common: return LocalizationUtility::LocalizeKey(Common);
    case ItemRarity::Uncommon: return LocalizationUtility::LocalizeKey(Uncommon);
    case ItemRarity::Rare: return LocalizationUtility::LocalizeKey(Rare);
    case ItemRarity::Epic: return LocalizationUtility::LocalizeKey(Epic);
    case ItemRarity::Legendary: return LocalizationUtility::LocalizeKey(Legendary);
    default: return {};
    }
}

LanguageController& LanguageController::Instance()
{
    // Constructed on the first call; C++ guarantees that this happens once even when threads race.
    static LanguageController controller;
    return controller;
}

void LanguageController::SetLanguage(std::string language)
{
    LocalizationService::Instance().SetLanguage(std::move(language));
}

} // namespace qel
