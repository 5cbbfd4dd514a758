#pragma once

#include "rules/abilities/Ability.h"

#include <vector>

namespace qel {

class GameEntity;

// Health changes of one application, one entry per target.
class HealthUpdateResult final : public Ability::Result {
public:
    struct SingleData {
        GameEntity* target = nullptr; // owned by the board
        int healthUpdate = 0;
    };

    // Sets the target's entry (made on first use) to `value`.
    void RegisterHealthUpdate(GameEntity* target, int value);
    // 0 for a target without an entry.
    int GetHealthUpdate(const GameEntity* target) const;
    const std::vector<SingleData>& Data() const { return _data; }

private:
    std::vector<SingleData> _data;
};

} // namespace qel
