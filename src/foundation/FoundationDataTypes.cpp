/*
 * Registers five item types with DataObjectTypes, each under a string equal to its C++ class name;
 * renaming a class does not change its registered name.
 */
#include "foundation/FoundationDataTypes.h"

#include "foundation/DataObjectTypes.h"
#include "foundation/GameItemExtended.h"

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
