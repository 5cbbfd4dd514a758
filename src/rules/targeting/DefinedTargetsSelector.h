#pragma once

#include "rules/targeting/ITargetSelector.h"

#include <vector>

namespace qel {

class Card;

// A fixed target list given at construction (entities owned by the board).
class DefinedTargetsSelector final : public ITargetSelector {
public:
    explicit DefinedTargetsSelector(GameEntity& card);
    explicit DefinedTargetsSelector(const std::vector<Card*>& cards);
    explicit DefinedTargetsSelector(std::vector<GameEntity*> entities);

    bool GetTargets(std::vector<GameEntity*>& targets) override;

private:
    std::vector<GameEntity*> _cards;
};

} // namespace qel
