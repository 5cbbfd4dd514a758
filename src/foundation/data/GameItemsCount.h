#pragma once

#include "foundation/data/GameItemCount.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qel {

// Counts of items by item id, in insertion order, with the test of which amounts are missing
// for a price. Counts may be 0 or negative when a caller stores them. A plain value.
class GameItemsCount {
public:
    GameItemsCount() = default;
    explicit GameItemsCount(const std::map<std::string, int>& items);
    // Throws std::invalid_argument for an amount without item id or an item id given twice;
    // empty amounts with a distinct id are kept with their count.
    explicit GameItemsCount(std::span<const GameItemCount> items);
    explicit GameItemsCount(const std::vector<GameItemCount>& items) : GameItemsCount(std::span<const GameItemCount>(items)) {}
    virtual ~GameItemsCount() = default;

    // 0 for an absent key (the key is not added).
    int GetCount(std::string_view key) const;
    // Adds the key or replaces its count (in place); 0 is stored like any other count.
    void SetCount(const std::string& key, int count);
    void Clear();
    // Every stored count is 0 (true when nothing is stored).
    bool IsZero() const;

    // The positive deficits (required minus held), in the order of `required`; an empty result
    // means these holdings cover the price. Requirements of 0 or less never produce a deficit.
    GameItemsCount HasEnough(const std::map<std::string, int>& required) const;
    GameItemsCount HasEnough(const GameItemsCount& required) const;
    // Builds the price with the list constructor first (so it throws the same way).
    GameItemsCount HasEnough(std::span<const GameItemCount> required) const;

    GameItemsCount Clone() const { return *this; }
    // The entries whose count is not 0.
    std::map<std::string, int> ToDictionary() const;
    // "(GameItemsCount Empty)" or "(GameItemsCount gold=70 gem=5)" (entries not 0).
    virtual std::string ToString() const;

    // Entries in insertion order.
    const std::vector<std::pair<std::string, int>>& Entries() const { return _items; }

private:
    void AddDeficit(const std::string& key, int requiredCount, GameItemsCount& missing) const;

    std::vector<std::pair<std::string, int>> _items;
    std::unordered_map<std::string, std::size_t> _index; // key -> position in _items
};

} // namespace qel
