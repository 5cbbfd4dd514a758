/*
 * Looks up the gains of a round, with rounds past the table's end sharing its last row.
 */
#include "rules/board/ManaPoolData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace qel {

const ManaGainRound& ManaPoolData::GetGainsForRound(int level) const
{
    if (level < 1 || roundGainTable.empty())
        throw std::out_of_range("ManaPoolData.GetGainsForRound: round " + std::to_string(level));
    // With 10 rows, round 3 gives index 2 and round 14 gives index 9; the check above keeps the
    // subtraction from wrapping.
    const auto index = std::min(static_cast<std::size_t>(level), roundGainTable.size()) - 1;
    return roundGainTable[index];
}

}  // namespace qel
