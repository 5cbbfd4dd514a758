#pragma once

#include "rules/cards/Aura.h"
#include "rules/actions/BaseAction.h"
#include "rules/targeting/ITargetSelector.h"

namespace qel {

// Plays the removal of an aura on the battle view (queued by the view on AuraRemoved);
// applies nothing. Keeps its own copy of the removed aura.
class RemoveAuraUIAction final : public BaseAction {
public:
    // Source the aura's carrier card (owned by the board).
    explicit RemoveAuraUIAction(const Aura& aura);

    const Aura& GetAura() const { return _aura; }

protected:
    std::any Apply() override { return {}; }

private:
    Aura _aura;
};

} // namespace qel
