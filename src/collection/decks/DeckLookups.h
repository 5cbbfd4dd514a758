#pragma once

// Turning the ids of deck records and templates into catalogue objects. An id the catalogue (or
// the look's list) does not hold is dropped with a warning naming it, so a deck never holds a
// null card or emote. Main thread.

#include "foundation/data/DataObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace qel {

class AvatarItem;
class BattlegroundSkinItem;
class CardDescription;
class EmoteItem;

namespace DeckLookups {

// `owner` names the deck in the warnings.
std::vector<const CardDescription*> Cards(const std::vector<std::string>& ids, std::string_view owner);
const CardDescription* Card(const std::string& id, std::string_view owner);
// Through the current controller's list when there is one, else the catalogue.
const AvatarItem* Avatar(const std::string& id, std::string_view owner);
const BattlegroundSkinItem* BattlegroundSkin(const std::string& id, std::string_view owner);
std::vector<const EmoteItem*> Emotes(const std::vector<std::string>& ids, std::string_view owner);

// The compact JSON array of the unique kinds; null entries are left out.
template <class T>
std::string UniqueKindList(const std::vector<const T*>& items);
std::string UniqueKindList(const std::vector<const IUniqueKind*>& items);

} // namespace DeckLookups

template <class T>
std::string DeckLookups::UniqueKindList(const std::vector<const T*>& items)
{
    std::vector<const IUniqueKind*> kinds;
    kinds.reserve(items.size());
    for (const T* item : items)
        if (item)
            kinds.push_back(static_cast<const DataObject*>(item));
    return UniqueKindList(kinds);
}

} // namespace qel
