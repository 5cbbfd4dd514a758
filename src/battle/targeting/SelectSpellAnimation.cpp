/*
 * Aims a spell by a particle path instead of moving its card. Apply enlarges the card and starts
 * the path from it; RequestFinish ends the path first, then lets the base finish.
 */
#include "battle/targeting/SelectSpellAnimation.h"

#include "battle/animation/AnimationManager.h"
#include "battle/targeting/PathParticleSystemAnimation.h"
#include "battle/view/CardUI.h"
#include "engine/scene/Transform.h"
#include "rules/cards/Card.h"
#include "ui/facade/UIGameInfo.h"

namespace qel {

void SelectSpellAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const> targets,
                                 const std::any& data)
{
    SelectCardAnimationBase::Apply(source, targets, data);
    CardUI* view = CardView();
    if (view == nullptr)
        return;
    Transform& transform = view->GetTransform();
    // Relative to the current scale: 0.8 becomes 1.2.
    transform.SetLocalScale(transform.LocalScale() * 1.5f);
    UIGameInfo* info = UIGameInfo::current.Get();
    // Without UIGameInfo the path is empty, so no effect is created and the animation idles.
    _psAnim = std::make_shared<PathParticleSystemAnimation>(info ? info->pointerEffect : AssetPath{});
    AnimationManager::Current().PlayAnimation(_psAnim, _cardEntity, {}, data);
}

void SelectSpellAnimation::RequestFinish(bool canceled)
{
    // Null when the card had no view, as Apply returned early.
    if (_psAnim)
        _psAnim->Complete(canceled);
    SelectCardAnimationBase::RequestFinish(canceled);
}

} // namespace qel
