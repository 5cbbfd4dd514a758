#pragma once

#include "engine/core/Ref.h"
#include "rules/board/CardLocation.h"
#include "rules/presentation/ITableAnimation.h"

#include <vector>

namespace qel {

class GameEntity;
class SceneObject;

// While a card is aimed: marks the entities it would affect at the quarter under the pointer
// (GameEntityUI::SetPossibleTarget) and puts a slot marker (UIGameInfo's slotPointer, with a
// SlotPointerUI) on every empty slot it would reach. Marks change only where the affected set
// changed, so an entity affected in two frames running is never unmarked between them. A
// marker made in one frame stays through the next even when its slot is no longer reached
// there. Ends by itself in the first frame without a current UI selector; Complete removes
// every mark and marker. Entities are the attached board's; markers are owned by the scene.
// Main thread only.
class HighlightTargetsAnimation final : public ICompletableAnimation {
public:
    void Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&) override {}
    bool Update() override;
    void Complete(bool canceled) override;

    const std::vector<GameEntity*>& Targets() const { return _targets; }
    // The live slot markers, oldest first.
    std::vector<SceneObject*> SlotMarkers() const;
    bool IsCompleted() const { return _isCompleted; }

private:
    void UpdateTargets();
    void UpdateSlotPointers();

    std::vector<GameEntity*> _targets;    // marked now
    std::vector<GameEntity*> _newTargets; // this frame's, emptied after the comparison
    std::vector<CardLocation> _slots;     // slots that want a marker
    std::vector<Ref<SceneObject>> _slotPointers;
    bool _isCompleted = false;
};

} // namespace qel
