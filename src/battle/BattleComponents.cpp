#include "battle/BattleComponents.h"

#include "battle/views/CardUI.h"
#include "battle/views/HandUI.h"
#include "battle/views/PlayerUI.h"
#include "battle/views/TableQuarterUI.h"
#include "engine/prefabs/ComponentRegistry.h"

namespace qel {

void RegisterBattleComponents(ComponentRegistry& registry)
{
    registry.Register<CardUI>();
    registry.Register<HandUI>();
    registry.Register<TableQuarterUI>();
    registry.Register<PlayerUI>();
}

} // namespace qel
