#pragma once

#include "rules/abilities/CardTargetAbility.h"
#include "rules/cards/Card.h"

#include <boost/describe/class.hpp>

namespace qel {

// Sets one status on a target card (the card runs the status's handler first: Silence dispels
// it, Taunt queues a position update). Other targets are left alone. The kinds below only fix
// the status.
class StatusAbility : public CardTargetAbility {
public:
    Card::Status GetStatus() const { return _status; }

    std::shared_ptr<Result> CreateResult() const override;

protected:
    StatusAbility(AbilityKind kind, Card::Status status) : CardTargetAbility(kind), _status(status) {}

    void ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                     Result* result) const override;

private:
    Card::Status _status;
};
BOOST_DESCRIBE_STRUCT(StatusAbility, (CardTargetAbility), ())

#define QEL_STATUS_KIND(Kind, StatusValue)                                                  \
    class Kind final : public StatusAbility {                                               \
    public:                                                                                 \
        static constexpr AbilityKind StaticKind = AbilityKind::Kind;                        \
        Kind() : StatusAbility(StaticKind, Card::Status::StatusValue) {}                    \
    };                                                                                      \
    BOOST_DESCRIBE_STRUCT(Kind, (StatusAbility), ())

QEL_STATUS_KIND(DivineShield, DivineShield)
QEL_STATUS_KIND(Tount, Taunt)
QEL_STATUS_KIND(Enrage, Enrage)
QEL_STATUS_KIND(Initiative, Initiative)
QEL_STATUS_KIND(Silence, Silence)
QEL_STATUS_KIND(MagicImmune, MagicImmune)
QEL_STATUS_KIND(CantAttackMinion, CantAttackMinion)
QEL_STATUS_KIND(CantAttackPlayer, CantAttackPlayer)

#undef QEL_STATUS_KIND

} // namespace qel
