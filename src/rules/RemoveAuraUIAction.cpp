/*
 * Sets up the animation for an aura's removal, with the aura's target as the action's source.
 */
#include "rules/RemoveAuraUIAction.h"

#include "rules/Board.h"
#include "rules/GameEntity.h"
#include "rules/IAnimationManager.h"

namespace qel {

RemoveAuraUIAction::RemoveAuraUIAction(const Aura& aura) : _aura(aura)
{
    GameEntity* carrier = aura.Target();
    Board* board = carrier ? carrier->GetBoard() : nullptr;
    // An aura without a target, or whose target has no board, falls back to NoAnim().
    IAnimationManager& animations = board ? board->Animations() : AnimationManager::NoAnim();
    Init(carrier, nullptr, animations.GetGameAnimation(GameAnimationEnum::RemoveAura, _aura),
         nullptr);
}

} // namespace qel
