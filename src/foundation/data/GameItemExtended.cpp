/*
 * Withholds the offer id when every cost amount is empty, such as 0 gold.
 */
#include "foundation/data/GameItemExtended.h"

namespace qel {

std::optional<std::string> GameItemExtended::Id() const
{
    if (GameItemCount::IsNullOrEmpty(std::span<const GameItemCount>(cost)))
        return std::nullopt;
    return uniqueKind;
}

} // namespace qel
