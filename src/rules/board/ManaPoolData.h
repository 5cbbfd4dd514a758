#pragma once

#include "foundation/data/DataObject.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace qel {

// What a player gains at the start of his turn in one round, and the extra of the player who
// moves second.
struct ManaGainRound {
    int mana = 0;
    int maxMana = 0;
    int secondPlayerBonusMana = 0;
    int secondPlayerBonusMaxMana = 0;
};
BOOST_DESCRIBE_STRUCT(ManaGainRound, (), (mana, maxMana, secondPlayerBonusMana, secondPlayerBonusMaxMana))

// The authored mana table: row 1 for round 1 and so on.
class ManaPoolData : public DataObject {
public:
    // The row of a 1-based round; a round beyond the table uses the last row. A round below 1
    // or an empty table is a failure (std::out_of_range).
    const ManaGainRound& GetGainsForRound(int level) const;

    std::vector<ManaGainRound> roundGainTable;
};
BOOST_DESCRIBE_STRUCT(ManaPoolData, (DataObject), (roundGainTable))

}  // namespace qel
