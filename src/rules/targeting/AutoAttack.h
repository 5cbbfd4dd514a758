#pragma once

namespace qel {

class Card;
struct CardAbility;
class CardLocation;
class GameEntity;

// The enemy an automatic attack hits: the first attackable enemy card on the opposite line in
// slot order, else that line's enemy tower while it stands, else the enemy hero.
class AutoAttack {
public:
    // `overrideLocation` stands for the source's location; null = where it stands. Null when
    // nothing can be attacked.
    static GameEntity* GetAttackAutoTarget(Card& source, const CardAbility& ability,
                                           const CardLocation* overrideLocation);
    // A card still in the hand is judged by the attack restrictions of its description, then
    // the slot's filter from `cardLocation` and the kind's CanApplyTo.
    static bool CanAttackTarget(const Card& source, const CardAbility& ability,
                                const CardLocation& cardLocation, const GameEntity* target);
};

} // namespace qel
