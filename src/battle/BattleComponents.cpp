/*
 * Makes the battle component types known to the registry it is given, with one Register call per
 * type. The type is passed as a template argument, and no component is created here. The function
 * keeps no state and has no branches, so its whole effect lies in the registry. It has to run
 * before a prefab or scene that names one of these types is loaded.
 */
#include "battle/BattleComponents.h"

#include "battle/animation/ParticlePathController.h"
#include "battle/animation/ParticlesPathData.h"
#include "battle/board/BoardUI.h"
#include "battle/complete/BattleCompleteUI.h"
#include "battle/emotes/BattleEmoteUI.h"
#include "battle/emotes/EmoteComponent.h"
#include "battle/emotes/EmotePanelUI.h"
#include "battle/emotes/EmotesMutePanelUI.h"
#include "battle/history/HistoryPanelUI.h"
#include "battle/hud/ManaPanelUI.h"
#include "battle/hud/TurnHudPanels.h"
#include "battle/targeting/SlotPointerUI.h"
#include "battle/targeting/TargetingPointUI.h"
#include "battle/view/BattleCustomizationComponents.h"
#include "battle/view/BattleHeroUI.h"
#include "battle/view/BattleTowerUI.h"
#include "battle/view/CameraController.h"
#include "battle/view/CardStatWidgets.h"
#include "battle/view/CardExpandedUI.h"
#include "battle/view/CardView.h"
#include "battle/view/GlowWave.h"
#include "battle/view/CustomGameUI.h"
#include "battle/view/CardUI.h"
#include "battle/view/HandUI.h"
#include "battle/view/PlayerUI.h"
#include "battle/view/TableQuarterUI.h"
#include "engine/prefabs/ComponentRegistry.h"

namespace qel {

// The header just forward-declares ComponentRegistry, and the templates are instantiated here, so
// callers need none of the battle headers above. A new component needs its header included and a
// line in this list.
void RegisterBattleComponents(ComponentRegistry& registry)
{
    // These two live in the nested Particles namespace, hence the qualified names.
    registry.Register<Particles::ParticlesPathData>();
    registry.Register<Particles::ParticlePathController>();
    registry.Register<CameraController>();
    registry.Register<CustomGameUI>();
    registry.Register<CardUI>();
    registry.Register<HandUI>();
    registry.Register<TableQuarterUI>();
    registry.Register<PlayerUI>();
    registry.Register<CardView>();
    registry.Register<CardStatusWidget>();
    registry.Register<CardStatusAnimator>();
    registry.Register<AttackPointsUI>();
    registry.Register<HealthPointsUI>();
    registry.Register<BattleHeroUI>();
    registry.Register<BattleTowerUI>();
    registry.Register<AvatarCustomization>();
    registry.Register<BattlegroundCustomization>();
    registry.Register<NameCustomization>();
    registry.Register<BoardUI>();
    registry.Register<TargetingPointUI>();
    registry.Register<SlotPointerUI>();
    registry.Register<ManaPanelUI>();
    registry.Register<EndTurnPanelUI>();
    registry.Register<TimerUI>();
    registry.Register<RoundPanelUI>();
    registry.Register<ScorePanelUI>();
    registry.Register<MulliganUI>();
    registry.Register<ReconnectUI>();
    registry.Register<SettingsButtonUI>();
    // A panel and its controller are separate types, and registering one does not cover the other.
    registry.Register<HistoryPanelUI>();
    registry.Register<HistoryPanelUIController>();
    registry.Register<CardExpandedWidget>();
    registry.Register<CardExpandedOnLongTap>();
    registry.Register<BattleCompleteUI>();
    registry.Register<BattleCompleteScorePadUI>();
    registry.Register<GlowWave>();
    registry.Register<EmoteElementUI>();
    registry.Register<EmotePanelUI>();
    registry.Register<BattleEmoteUI>();
    // Listed with the emote types, apart from the other customization components above.
    registry.Register<EmoteCustomization>();
    registry.Register<EmoteComponent>();
    registry.Register<EmotesMutePanelUI>();
}

} // namespace qel
