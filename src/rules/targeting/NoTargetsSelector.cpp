/*
 * Clears the caller's list and reports it as final.
 */
#include "rules/targeting/NoTargetsSelector.h"

namespace qel {

bool NoTargetsSelector::GetTargets(std::vector<GameEntity*>& targets)
{
    targets.clear();
    return true;
}

} // namespace qel
