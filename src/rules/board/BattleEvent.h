#pragma once

#include "rules/abilities/CardAbility.h"
#include "rules/targeting/TargetFilter.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <vector>

namespace qel {

class GameEntity;

// Only DamageReceived is ever raised; Killed is a valid authored value that never fires.
enum class BattleEventType : int { DamageReceived = 0, Killed = 1 };
BOOST_DESCRIBE_ENUM(BattleEventType, DamageReceived, Killed)

// Which event a card reacts to, and where its source must stand relative to the card.
struct BattleEventDescription {
    // One raised event: made by the entity that took the damage.
    struct BattleEvent {
        qel::BattleEventType BattleEventType = qel::BattleEventType::DamageReceived;
        GameEntity* BattleEventSource = nullptr;  // owned by the board
    };

    qel::BattleEventType BattleEventType = qel::BattleEventType::DamageReceived;
    qel::TargetFilter TargetFilter;
};
BOOST_DESCRIBE_STRUCT(BattleEventDescription, (), (BattleEventType, TargetFilter))

// One trigger of a catalogue card and the abilities it runs.
struct BattleEventAbilities {
    qel::BattleEventDescription BattleEventDescription;
    std::vector<CardAbility> Abilities;
};
BOOST_DESCRIBE_STRUCT(BattleEventAbilities, (), (BattleEventDescription, Abilities))

}  // namespace qel
