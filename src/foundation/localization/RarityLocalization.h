#pragma once

#include "foundation/data/GameItem.h"

#include <string>

namespace qel {

struct RarityLocalization {
    static constexpr const char* Common = "CardRarity::Common";
    static constexpr const char* Uncommon = "CardRarity::Uncommon";
    static constexpr const char* Rare = "CardRarity::Rare";
    static constexpr const char* Epic = "CardRarity::Epic";
    static constexpr const char* Legendary = "CardRarity::Legendary";

    // The localized name of the rarity; "" for Any and unknown values.
    static std::string LocalizeRarity(ItemRarity rarity);
};

// Sets the current language of the localization service (settings loader).
class LanguageController {
public:
    static LanguageController& Instance();
    void SetLanguage(std::string language);
};

} // namespace qel
