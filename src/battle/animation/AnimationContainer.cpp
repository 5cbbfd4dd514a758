/*
 * Builds the animation sequence of one ability on top of AnimationsGroup. The constructor turns
 * the lead-in, main animation and follow-ups into group members, and their playAfter links and
 * delays set the order. Apply lifts the acting entity's view and frees its card from any flight
 * before the base class stores the values; OnComplete undoes the lift and redraws the entities
 * involved.
 */
#include "battle/animation/AnimationContainer.h"

#include "battle/animation/BasicAnimations.h"
#include "battle/animation/IAnimationTweaks.h"
#include "battle/view/CardUI.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/presentation/IAnimationManager.h"

namespace qel {

AnimationContainer::AnimationContainer(std::shared_ptr<ITableAnimation> animation,
                                       std::shared_ptr<ITableAnimation> playAnim,
                                       std::vector<std::shared_ptr<ITableAnimation>> followUps)
{
    if (playAnim)
        AddAnimation(playAnim, 0.0f, nullptr);
    // Without a lead-in playAnim is null, so the main animation is ready in the first update. The
    // pointer is copied, not moved, because the follow-ups below still need it.
    AddAnimation(animation, 0.0f, playAnim);
    const auto* tweaks = dynamic_cast<const IAnimationTweaks*>(animation.get());
    for (auto& followUp : followUps) {
        // With tweaks the follow-up waits for no member, so its delay counts from the container's
        // first update. A delay of 0.5 starts it half a second in, even if the lead-in is still
        // holding back the main animation.
        if (tweaks != nullptr)
            AddAnimation(std::move(followUp), tweaks->GetNextAnimDelay(), nullptr);
        else
            AddAnimation(std::move(followUp), 0.0f, animation);
    }
}

void AnimationContainer::Apply(const GameEntity* source, std::span<const GameEntity* const> targets,
                               const std::any& data)
{
    if (source != nullptr) {
        // Passing null releases the card's lock and tells the flight that held it, so the flight
        // and this animation do not both move the card.
        if (const Card* card = EntityAs<Card>(source))
            if (const Board* board = card->GetBoard())
                board->Animations().LockCardAnimation(*card, nullptr);
        if (GameEntityUI* view = GameEntityUI::ViewOf(source))
            view->SetSortOrder(CardUI::SORT_ORDER_ANIM);
    }
    AnimationsGroup::Apply(source, targets, data);
}

void AnimationContainer::OnComplete()
{
    if (GameEntityUI* view = GameEntityUI::ViewOf(_source))
        view->SetSortOrder(0);
    RefreshEntityAnimation::SafeRefresh(_source, _targets);
}

} // namespace qel
