/*
 * Keeps item counts in a vector that fixes their order, plus a hash index from id to vector
 * position. SetCount is the one place that adds entries, so both stay in step, and Clear empties
 * them together. The HasEnough overloads end in AddDeficit, which writes each shortfall into a
 * fresh result and leaves the holdings unchanged.
 */
#include "foundation/data/GameItemsCount.h"

#include <algorithm>
#include <stdexcept>

namespace qel {

GameItemsCount::GameItemsCount(const std::map<std::string, int>& items)
{
    for (const auto& [key, count] : items) {
        SetCount(key, count);
    }
}

GameItemsCount::GameItemsCount(std::span<const GameItemCount> items)
{
    for (const GameItemCount& item : items) {
        if (item.itemId.empty()) {
            throw std::invalid_argument("GameItemsCount: an amount without item id");
        }
        // SetCount would silently replace the earlier amount, so gold 5 followed by gold 3 would
        // count as 3; the duplicate is refused instead.
        if (_index.count(item.itemId) != 0) {
            throw std::invalid_argument("GameItemsCount: item id given twice: " + item.itemId);
        }
        SetCount(item.itemId, item.count);
    }
}

int GameItemsCount::GetCount(std::string_view key) const
{
    const auto it = _index.find(std::string(key));
    return it == _index.end() ? 0 : _items[it->second].second;
}

void GameItemsCount::SetCount(const std::string& key, int count)
{
    // emplace leaves an existing key's position alone, so a replaced count keeps its place in the
    // order. For a new key, the size taken here is the position the append below fills.
    const auto [it, added] = _index.emplace(key, _items.size());
    if (added) {
        _items.emplace_back(key, count);
    } else {
        _items[it->second].second = count;
    }
}

void GameItemsCount::Clear()
{
    _items.clear();
    _index.clear();
}

bool GameItemsCount::IsZero() const
{
    return std::all_of(_items.begin(), _items.end(), [](const auto& entry) { return entry.second == 0; });
}

void GameItemsCount::AddDeficit(const std::string& key, int requiredCount, GameItemsCount& missing) const
{
    // In 64 bits: a negative holding against a large price must not wrap.
    const long long deficit = static_cast<long long>(requiredCount) - GetCount(key);
    // Holding 30 of a required 100 stores 70; holding -5 of a required 10 stores 15.
    if (requiredCount > 0 && deficit > 0) {
        // Required 2147483647 with -1 held gives 2147483648, which is cut to the int maximum.
        missing.SetCount(key, static_cast<int>(std::min<long long>(deficit, INT32_MAX)));
    }
}

GameItemsCount GameItemsCount::HasEnough(const std::map<std::string, int>& required) const
{
    GameItemsCount missing;
    for (const auto& [key, count] : required) {
        AddDeficit(key, count, missing);
    }
    return missing;
}

GameItemsCount GameItemsCount::HasEnough(const GameItemsCount& required) const
{
    GameItemsCount missing;
    for (const auto& [key, count] : required._items) {
        AddDeficit(key, count, missing);
    }
    return missing;
}

GameItemsCount GameItemsCount::HasEnough(std::span<const GameItemCount> required) const
{
    return HasEnough(GameItemsCount(required));
}

std::map<std::string, int> GameItemsCount::ToDictionary() const
{
    // The map sorts by id, so the insertion order is lost here.
    std::map<std::string, int> result;
    for (const auto& [key, count] : _items) {
        if (count != 0) {
            result.emplace(key, count);
        }
    }
    return result;
}

std::string GameItemsCount::ToString() const
{
    if (IsZero()) {
        return "(GameItemsCount Empty)";
    }
    std::string text = "(GameItemsCount ";
    bool first = true;
    for (const auto& [key, count] : _items) {
        if (count == 0) {
            continue;
        }
        if (!first) {
            text += ' ';
        }
        first = false;
        text += key + "=" + std::to_string(count);
    }
    return text + ")";
}

} // namespace qel
