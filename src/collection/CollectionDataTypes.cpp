/*
 * Pairs four authored collection classes with the text names they are registered under; each name
 * is a literal, so renaming a class does not change it.
 */
#include "collection/CollectionDataTypes.h"

#include "collection/decks/PredefinedDeckData.h"
#include "collection/looks/CustomizationLists.h"
#include "foundation/data/DataObjectTypes.h"

namespace qel {

void RegisterCollectionDataTypes()
{
    DataObjectTypes::Register<AvatarList>("AvatarList");
    DataObjectTypes::Register<EmoteList>("EmoteList");
    DataObjectTypes::Register<BattlegroundSkinList>("BattlegroundSkinList");
    DataObjectTypes::Register<PredefinedDeckData>("PredefinedDeckData");
}

} // namespace qel
