#pragma once

#include "engine/scene/Component.h"
#include "rules/board/CardLocation.h"

namespace qel {

// The marker on one empty table slot the aimed card would reach: placed under that slot's
// quarter view at the slot's grid position, its corner marker green on the local player's side
// and red on the opponent's. Added to an instance of UIGameInfo's slotPointer by the highlight;
// owned by the scene. Main thread only.
class SlotPointerUI final : public Component {
public:
    // Remembers the slot and moves under its quarter's view (nothing to move under without one).
    void AttachLocation(const CardLocation& location);
    // The corner marker's size and colour for this slot.
    void UpdateSettings();
    const CardLocation& Location() const { return _location; }

private:
    CardLocation _location;
};

} // namespace qel
