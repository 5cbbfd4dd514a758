#pragma once

#include "rules/cards/AuraType.h"

namespace qel {

class Card;
class GameEntity;

// A standing effect carried by one card: while the carrier stays on the board, it changes the
// cards of the carrier's side that the aura reaches. A small value; the carrier is owned by
// the board, which outlives every aura of its sides.
class Aura {
public:
    Aura(AuraType auraType, GameEntity* target, int value)
        : _auraType(auraType), _target(target), _value(value) {}

    AuraType GetAuraType() const { return _auraType; }
    void SetAuraType(AuraType auraType) { _auraType = auraType; }
    // The carrier.
    GameEntity* Target() const { return _target; }
    void SetTarget(GameEntity* target) { _target = target; }
    int Value() const { return _value; }
    void SetValue(int value) { _value = value; }

    // Same side as the carrier (or either is Any), and in the place the type reaches: a table
    // line for health and attack bonuses, the hand for mana cost, anywhere for delayed attacks.
    bool AffectsCard(const Card& card) const;

    bool operator==(const Aura& other) const = default;

private:
    AuraType _auraType;
    GameEntity* _target;
    int _value;
};

} // namespace qel
