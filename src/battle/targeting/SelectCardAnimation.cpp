/*
 * Adds a placement marker to the dragged card. Apply creates it hidden after the base set-up,
 * OnUpdate moves it each frame to the next position in the quarter being aimed at, and
 * RequestFinish destroys it before the base begins finishing. Without a marker the class behaves
 * just like its base.
 */
#include "battle/targeting/SelectCardAnimation.h"

#include "battle/view/CardUI.h"
#include "battle/view/TableQuarterUI.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "rules/cards/Card.h"
#include "rules/targeting/TargetManager.h"
#include "ui/facade/UIGameInfo.h"

namespace qel {

void SelectCardAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const> targets,
                                const std::any& data)
{
    SelectCardAnimationBase::Apply(source, targets, data);
    UIGameInfo* info = UIGameInfo::current.Get();
    if (_cardEntity->IsSpell() || info == nullptr || info->canPlaceCardEffect.Empty() || CardView() == nullptr)
        return;
    if (SceneObject* marker = CardView()->GetEngine().Instantiate(info->canPlaceCardEffect.path)) {
        // Hidden until OnUpdate has found a quarter and placed it.
        marker->SetActive(false);
        _canPlaceEffect = marker;
    }
}

SceneObject* SelectCardAnimation::PlacementMarker() const
{
    return _canPlaceEffect.Get();
}

void SelectCardAnimation::OnUpdate()
{
    SelectCardAnimationBase::OnUpdate();
    SceneObject* marker = _canPlaceEffect.Get();
    if (marker == nullptr)
        return;
    GameEntity* target = TargetManager::GetPossibleTarget();
    // No selector, no target, a target without a view and a view that is not a quarter all end as
    // null here, which hides the marker.
    auto* quarter = TargetManager::CurrentTargetSelector() != nullptr
                        ? dynamic_cast<TableQuarterUI*>(GameEntityUI::ViewOf(target))
                        : nullptr;
    if (quarter == nullptr) {
        marker->SetActive(false);
        return;
    }
    // The current card count is passed as the position: a quarter holding 3 cards is asked for
    // position 3, one past the last if they are numbered from 0.
    const CardSlot slot = quarter->GetCardPosition(static_cast<std::int32_t>(quarter->GetCards().size()));
    Transform& transform = marker->GetTransform();
    // Reparented only when the quarter changes; the local position, rotation and scale are set
    // afterwards because they are relative to that parent.
    if (transform.Parent() != &quarter->GetTransform())
        transform.SetParent(&quarter->GetTransform(), false);
    transform.SetLocalPosition(slot.position);
    transform.SetLocalEulerAngles({0.0f, 0.0f, slot.tilt});
    transform.SetLocalScale(slot.scale);
    marker->SetActive(true);
}

// May be called again: the marker reference is null by then and the base ignores repeated
// requests.
void SelectCardAnimation::RequestFinish(bool canceled)
{
    if (SceneObject* marker = _canPlaceEffect.Get())
        marker->Destroy();
    _canPlaceEffect = nullptr;
    SelectCardAnimationBase::RequestFinish(canceled);
}

} // namespace qel
