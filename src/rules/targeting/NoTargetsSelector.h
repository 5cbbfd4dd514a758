#pragma once

#include "rules/targeting/ITargetSelector.h"

namespace qel {

// Gives an empty target list at once: the selector of an action made without one.
class NoTargetsSelector final : public ITargetSelector {
public:
    bool GetTargets(std::vector<GameEntity*>& targets) override;
};

} // namespace qel
