#pragma once

#include "battle/animation/AnimationsGroup.h"

#include <functional>
#include <string>

namespace qel {

class Engine;

// A card's attack: the lunge at the first target, its hit sound 0.05 s in (by the target's
// kind: card, tower or hero; none for another kind) and the game-info object's face-damage
// effect 0.35 s in. Without a target it has no members and ends on its first update. Main
// thread only.
class AttackCardAnimation final : public AnimationsGroup {
public:
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
};

// The attacker's lunge: its view is punched towards the first target's (stopping 1.5 units
// short), the target's view shakes from 0.35 s, and it ends 0.75 s in (a frame later it reports
// the end). Without a target it ends at once; a source that is not a card with a view is an
// error. Main thread only.
class KickCardAnimation final : public ITableAnimation {
public:
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override;

private:
    const GameEntity* _target = nullptr; // the attached board's
    const GameEntity* _source = nullptr; // the same
    bool _isCompleted = false;
    double _startTime = 0;
    bool _takeDamageLaunched = false;
};

// A hexed card's replacement takes the old card's place and pose, the hex effect (the
// game-info object's template, ending by itself) bursts there, and the old view leaves; ends
// after 1 s. The data is the hex result. Main thread only.
class HexCardAnimation final : public ITableAnimation {
public:
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override;

private:
    bool _isCompleted = false;
    double _completeAt = 0;
};

} // namespace qel
