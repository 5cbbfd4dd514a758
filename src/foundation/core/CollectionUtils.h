#pragma once

#include <sstream>
#include <stdexcept>
#include <string>

namespace qel {

// Small helpers over standard containers.
namespace CollectionUtils {

// The first element for which `predicate` holds; a value-initialized one when none does.
template <class Collection, class Predicate>
auto Find(const Collection& collection, Predicate&& predicate) -> typename Collection::value_type
{
    for (const auto& element : collection) {
        if (predicate(element)) {
            return element;
        }
    }
    return typename Collection::value_type{};
}

// Empties `target`, then adds every pair of `source`.
template <class Source, class Target>
void CopyTo(const Source& source, Target& target)
{
    target.clear();
    for (const auto& [key, value] : source) {
        target.emplace(key, value);
    }
}

// Adds every pair of `source`; a key already present throws std::invalid_argument (pairs before
// it stay added).
template <class Source, class Target>
void AddTo(const Source& source, Target& target)
{
    for (const auto& [key, value] : source) {
        if (!target.emplace(key, value).second) {
            throw std::invalid_argument("An item with the same key has already been added");
        }
    }
}

// "{k1 : v1, k2 : v2}" in enumeration order ("{}" when empty), for logs.
template <class Map>
std::string DictionaryToString(const Map& map)
{
    std::ostringstream out;
    out << "{";
    for (const auto& [key, value] : map) {
        out << key << " : " << value << ", ";
    }
    std::string text = out.str();
    const std::size_t last = text.find_last_not_of(", ");
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text + "}";
}

// "" for an absent map.
template <class Map>
std::string DictionaryToString(const Map* map)
{
    return map == nullptr ? std::string() : DictionaryToString(*map);
}

} // namespace CollectionUtils
} // namespace qel
