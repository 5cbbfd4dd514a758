/*
 * Decides whether an aura reaches a card from the card's place and the carrier's side, both read
 * at the time of the call.
 */
#include "rules/cards/Aura.h"

#include "rules/cards/Card.h"

namespace qel {

bool Aura::AffectsCard(const Card& card) const
{
    if (_target == nullptr || !card.Location().CheckSide(_target->Location().Side))
        return false;
    switch (_auraType) {
    case AuraType::health_bonus:
    case AuraType::attack_bonus:
        return card.Location().CheckPosition(CardPosition::TableAny);
    case AuraType::mana_cost_reduce:
        return card.Location().CheckPosition(CardPosition::Hand);
    case AuraType::delayed_attacks:
        return card.Location().CheckPosition(CardPosition::Any);
    }
    // Only a value outside the enumeration gets here, and it reaches every card that passed the
    // side check.
    return true;
}

} // namespace qel
