#pragma once

#include "rules/presentation/ITableAnimation.h"

namespace qel {

// The animation of a draw ability: plays a DrawCardAnimation with the same source, targets and
// data on the source board's runner and ends at once, so the ability does not wait for the
// flight. Main thread only.
class DrawXCardsAnimation final : public ITableAnimation {
public:
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override { return false; }
};

} // namespace qel
