#pragma once

#include "rules/abilities/CardTargetAbility.h"

#include <boost/describe/class.hpp>

namespace qel {

// Adds the value to a card's permanent health bonus (and as much health).
class UpdateMaxHealth final : public CardTargetAbility {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::UpdateMaxHealth;
    UpdateMaxHealth() : CardTargetAbility(StaticKind) {}

    void ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                     Result* result) const override;
    std::shared_ptr<Result> CreateResult() const override;
};
BOOST_DESCRIBE_STRUCT(UpdateMaxHealth, (CardTargetAbility), ())

} // namespace qel
