/*
 * Appends without merging, so a repeated target or status gets another entry.
 */
#include "rules/abilities/StatusAbilityResult.h"

namespace qel {

void StatusAbilityResult::Register(GameEntity* target, Card::Status status)
{
    _statuses.push_back({target, status});
}

} // namespace qel
