#include "battle/BattleComponents.h"

#include "battle/animation/ParticlePathController.h"
#include "battle/animation/ParticlesPathData.h"
#include "battle/view/CameraController.h"
#include "battle/view/CustomGameUI.h"
#include "battle/view/CardUI.h"
#include "battle/view/HandUI.h"
#include "battle/view/PlayerUI.h"
#include "battle/view/TableQuarterUI.h"
#include "engine/prefabs/ComponentRegistry.h"

namespace qel {

void RegisterBattleComponents(ComponentRegistry& registry)
{
    registry.Register<Particles::ParticlesPathData>();
    registry.Register<Particles::ParticlePathController>();
    registry.Register<CameraController>();
    registry.Register<CustomGameUI>();
    registry.Register<CardUI>();
    registry.Register<HandUI>();
    registry.Register<TableQuarterUI>();
    registry.Register<PlayerUI>();
}

} // namespace qel
