#pragma once

#include "foundation/core/GameError.h"
#include "rules/board/CardLocation.h"
#include "rules/targeting/ITargetSelector.h"

#include <memory>
#include <vector>

namespace qel {

class GameEntity;
class ICompletableAnimation;

// The target selector of the card the local player is playing (the battle view's).
// GetTargets answers false until the player has chosen.
class ITargetSelectorUI : public ITargetSelector {
public:
    ITargetSelectorUI* AsUI() final { return this; }
    // The animation shown while the player aims.
    virtual std::shared_ptr<ICompletableAnimation> GetSelectAction() = 0;
    // Empty = acceptable; NoTargetsError = an acceptable place with no targets.
    virtual GameError CanSelectTarget(GameEntity* target) = 0;
    virtual GameError SelectTarget(GameEntity* target) = 0;
    virtual void GetAffectedEntites(GameEntity* selectedTarget, std::vector<GameEntity*>& addTo) = 0;
    virtual void GetAffectedSlots(GameEntity* selectedTarget, std::vector<CardLocation>& slots) = 0;
};

}  // namespace qel
