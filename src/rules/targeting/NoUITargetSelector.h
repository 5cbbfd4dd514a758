#pragma once

#include "rules/targeting/AbilityTargetSelectorBase.h"

namespace qel {

class GameEntity;

// The selector of a queued ability execution: gathers the slot's targets with the trigger's
// target. It never waits: no player chooses here, so a slot whose area needs a chosen target
// and got none (a Single or Quarter slot fired by a summon, a death or a turn-end attack)
// gives an empty list and a board warning, and the execution then ends without effect on
// every host alike.
class NoUITargetSelector final : public AbilityTargetSelectorBase {
public:
    NoUITargetSelector() = default;
    NoUITargetSelector(const CardAbility& cardAbility, Card& sourceCard, GameEntity* target);

    // Re-aims a pooled selector.
    void Set(const CardAbility& cardAbility, Card& sourceCard, GameEntity* target);
    void Reset();

    bool GetTargets(std::vector<GameEntity*>& targets) override;

    GameEntity* Target() const { return target; }

private:
    GameEntity* target = nullptr; // owned by the board; may be none
};

} // namespace qel
