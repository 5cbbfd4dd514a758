/*
 * Puts a marker on one table slot and styles it for the side it lies on. The location is stored
 * before the styling runs, because the colour is chosen from the stored side.
 */
#include "battle/targeting/SlotPointerUI.h"

#include "battle/targeting/TargetingPointUI.h"
#include "battle/view/TableQuarterUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace qel {

void SlotPointerUI::AttachLocation(const CardLocation& location)
{
    _location = location;
    if (TableQuarterUI* quarter = TableQuarterUI::GetFrom(location.Position, location.Side)) {
        Transform& transform = GetTransform();
        transform.SetParent(&quarter->GetTransform(), false);
        transform.SetLocalPosition(quarter->GetCardPosition(location.Index).position);
    }
    UpdateSettings();
}

void SlotPointerUI::UpdateSettings()
{
    TargetingPointUI* point = Get<TargetingPointUI>();
    if (point == nullptr)
        return;
    // Scale is the end value of the marker's fly-in, so it has to be in place when
    // TargetingPointUI::PlayAnimationAppear reads it.
    point->Width = 0.15f;
    point->Height = 0.2f;
    point->Color = _location.Side == CardSide::Player1 ? TargetingPointUI::Green() : TargetingPointUI::RedColour();
    point->Scale = 0.65f;
}

} // namespace qel
