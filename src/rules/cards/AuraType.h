#pragma once

#include <boost/describe/enum.hpp>

#include <string_view>

namespace qel {

// What an aura changes for the cards it reaches. Values are fixed (logs, snapshots).
enum class AuraType : int {
    mana_cost_reduce = 0,
    health_bonus = 1,
    attack_bonus = 2,
    delayed_attacks = 3,
};
BOOST_DESCRIBE_ENUM(AuraType, mana_cost_reduce, health_bonus, attack_bonus, delayed_attacks)

// The enumerator's name; the decimal value for a value outside the enumeration.
std::string ToString(AuraType type);

} // namespace qel
