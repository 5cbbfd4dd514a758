#pragma once

#include "rules/cards/Aura.h"
#include "rules/cards/AuraType.h"

#include <vector>

namespace qel {

class Card;
class GameEntity;
class Hero;

// The auras standing on one hero's side, in order of creation. Made with its hero (which owns
// it) and used on the board's thread only. On construction it subscribes to the board's
// CardInvoked event so that a card arriving on the table gets the auras that reach it; the
// subscription lives as long as the board's events (the board owns both).
class AurasManager {
public:
    explicit AurasManager(Hero& hero);
    AurasManager(const AurasManager&) = delete;
    AurasManager& operator=(const AurasManager&) = delete;

    const std::vector<Aura>& Auras() const { return _auras; }
    Hero& GetHero() const { return *_hero; }

    // Sum of the values, in list order, of the auras of that type that reach the card.
    int GetAuraValue(const Card& card, AuraType auraType) const;
    // Whether any aura of that type reaches the card.
    bool GetAura(const Card& card, AuraType auraType) const;

    // Logs "ADD AURA <type> <value>", appends the aura and tells every card of the board it
    // reaches (registration order). Returns a copy of the new aura.
    Aura AddAura(AuraType auraType, GameEntity& target, int value);
    // Removes every aura carried by `target`: each raises AuraRemoved, then every card it
    // reached (judged where the card stands now) is told, in registration order.
    void RemoveAura(const GameEntity& target);

    // Snapshot restore: puts a saved list back without any notice.
    void SetAurasFrom(const std::vector<Aura>& auras) { _auras = auras; }

private:
    void OnCardInvoked(Card* card);

    Hero* _hero; // owner; outlives this manager
    std::vector<Aura> _auras;
};

} // namespace qel
