#pragma once

#include "battle/targeting/SelectCardAnimationBase.h"

namespace qel {

class SceneObject;

// The dragged card of a play that needs a chosen quarter. A creature also shows the placement
// marker (UIGameInfo's canPlaceCardEffect) at the slot it would take in the quarter under the
// pointer, hidden while no acceptable quarter is there. The marker is owned by the scene and
// destroyed when the selection finishes. Main thread only.
class SelectCardAnimation final : public SelectCardAnimationBase {
public:
    explicit SelectCardAnimation(Card& card) : SelectCardAnimationBase(card, true) {}

    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    SceneObject* PlacementMarker() const;

protected:
    void OnUpdate() override;
    void RequestFinish(bool canceled) override;

private:
    Ref<SceneObject> _canPlaceEffect;
};

} // namespace qel
