/*
 * Resolves an emote id through the installed finder if there is one, else through the data object
 * database; an empty id reaches neither.
 */
#include "battle/emotes/EmoteCatalogue.h"

#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/GameItemExtended.h"

namespace qel {

const EmoteItem* EmoteCatalogue::Find(std::string_view id)
{
    if (id.empty())
        return nullptr;
    if (_finder)
        return _finder(id);
    return DataObjectDatabase::GetItem<EmoteItem>(id);
}

void EmoteCatalogue::SetFinder(Finder finder) { _finder = std::move(finder); }

} // namespace qel
