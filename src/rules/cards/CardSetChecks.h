#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class DataObject;

// Checks of authored cards that no single object can make alone.
class CardSetChecks {
public:
    // Slots whose area needs a chosen target (Single, Quarter) placed where nobody chooses one:
    // death and battle-event slots, a creature's attack slots (its turn-end attacks have no
    // target), and the on-cast slots of cards that can only arrive by a summon (named by a
    // Summon and not obtainable in game). Such a slot would do nothing in battle. One text per
    // slot, naming the card, the list and the slot's position.
    static std::vector<std::string> FindSlotsFiredWithoutTarget(
        const std::vector<const DataObject*>& objects);

    // Pictures a card names (illustration, handIllustration, boardIllustration, historyIcon)
    // for which `pictureExists` finds no image; an empty name names none. One text per field,
    // naming the card, the field and the picture.
    static std::vector<std::string> FindMissingPictures(
        const std::vector<const DataObject*>& objects,
        const std::function<bool(std::string_view picture)>& pictureExists);
};

} // namespace qel
