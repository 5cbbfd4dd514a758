/*
 * Decides whether a list of amounts holds nothing and renders one amount as text, preferring the
 * catalogue item's own label and falling back to the plain number.
 */
#include "foundation/data/GameItemCount.h"

#include "foundation/data/GameItem.h"

#include <algorithm>

namespace qel {

bool GameItemCount::IsNullOrEmpty(std::span<const GameItemCount> amounts)
{
    return std::all_of(amounts.begin(), amounts.end(), [](const GameItemCount& amount) { return amount.IsEmpty(); });
}

std::optional<std::string> GameItemCount::Label() const
{
    if (IsEmpty()) {
        return std::nullopt;
    }
    if (const GameItem* item = GetItem<GameItem>()) {
        return item->LabelCount(count);
    }
    return std::to_string(count);
}

} // namespace qel
