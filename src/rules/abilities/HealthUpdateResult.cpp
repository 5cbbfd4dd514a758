/*
 * Keeps health changes in a plain list searched by target pointer, in order of first registration.
 */
#include "rules/abilities/HealthUpdateResult.h"

namespace qel {

void HealthUpdateResult::RegisterHealthUpdate(GameEntity* target, int value)
{
    for (auto& entry : _data) {
        if (entry.target == target) {
            // Replaces, does not add up: registering 3 and then -1 leaves -1.
            entry.healthUpdate = value;
            return;
        }
    }
    _data.push_back({target, value});
}

int HealthUpdateResult::GetHealthUpdate(const GameEntity* target) const
{
    for (const auto& entry : _data)
        if (entry.target == target)
            return entry.healthUpdate;
    return 0;
}

} // namespace qel
