#pragma once

#include "rules/abilities/Ability.h"
#include "rules/cards/Card.h"

#include <vector>

namespace qel {

class GameEntity;

// The statuses one application gave, in order.
class StatusAbilityResult final : public Ability::Result {
public:
    struct SingleStatusResult {
        GameEntity* target = nullptr; // owned by the board
        Card::Status status = Card::Status::None;
    };

    void Register(GameEntity* target, Card::Status status);
    const std::vector<SingleStatusResult>& Statuses() const { return _statuses; }

private:
    std::vector<SingleStatusResult> _statuses;
};

} // namespace qel
