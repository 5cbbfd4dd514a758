/*
 * Ties the type names that authored records carry to the item classes; until these names are
 * registered, DataObjectTypes::Read refuses records that use them.
 */
#include "foundation/data/FoundationDataTypes.h"

#include "foundation/data/DataObjectTypes.h"
#include "foundation/data/GameItemExtended.h"

namespace qel {

void RegisterFoundationDataTypes()
{
    DataObjectTypes::Register<GameItem>("GameItem");
    DataObjectTypes::Register<GameItemExtended>("GameItemExtended");
    DataObjectTypes::Register<AvatarItem>("AvatarItem");
    DataObjectTypes::Register<EmoteItem>("EmoteItem");
    DataObjectTypes::Register<BattlegroundSkinItem>("BattlegroundSkinItem");
}

} // namespace qel
