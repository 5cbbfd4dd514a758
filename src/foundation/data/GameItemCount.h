#pragma once

#include "foundation/data/DataObjectDatabase.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qel {

// An amount of one catalogue item (prices, rewards, inventories). A plain record: its fields
// are the JSON keys. Empty when the count is 0 or the item id is empty.
struct GameItemCount {
    GameItemCount() = default;
    GameItemCount(std::string itemId, int count) : count(count), itemId(std::move(itemId)) {}

    const std::string& ItemId() const { return itemId; }
    int Count() const { return count; }

    bool IsEmpty() const { return count == 0 || itemId.empty(); }

    // True for none and for an empty amount.
    static bool IsNullOrEmpty(const GameItemCount* amount) { return amount == nullptr || amount->IsEmpty(); }
    // True for none and when every amount is empty (so also for no amounts).
    static bool IsNullOrEmpty(std::span<const GameItemCount> amounts);
    static bool IsNullOrEmpty(const std::vector<GameItemCount>* amounts)
    {
        return amounts == nullptr || IsNullOrEmpty(std::span<const GameItemCount>(*amounts));
    }

    // The catalogue object of itemId as a T; null when unknown or of another type.
    template <class T>
    const T* GetItem() const
    {
        return DataObjectDatabase::GetItem<T>(itemId);
    }

    // Display text: none for an empty amount; the catalogue item's LabelCount(count) when the
    // id names a GameItem; else the count in decimal.
    std::optional<std::string> Label() const;

    std::int32_t count = 0;
    std::string itemId;
};
BOOST_DESCRIBE_STRUCT(GameItemCount, (), (count, itemId))

} // namespace qel
