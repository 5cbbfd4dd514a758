/*
 * Prepares everything in the constructor, handing the animation the action's own aura copy.
 */
#include "rules/actions/RemoveAuraUIAction.h"

#include "rules/board/Board.h"
#include "rules/board/GameEntity.h"
#include "rules/presentation/IAnimationManager.h"

namespace qel {

RemoveAuraUIAction::RemoveAuraUIAction(const Aura& aura) : _aura(aura)
{
    GameEntity* carrier = aura.Target();
    Board* board = carrier ? carrier->GetBoard() : nullptr;
    // Without a carrier or its board, the animation comes from the manager that plays nothing.
    IAnimationManager& animations = board ? board->Animations() : NoAnimManager::Instance();
    Init(carrier, nullptr, animations.GetGameAnimation(GameAnimationEnum::RemoveAura, _aura),
         nullptr);
}

} // namespace qel
