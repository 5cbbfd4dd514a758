#pragma once

#include "foundation/core/IRandom.h"
#include "foundation/core/QelUtilities.h"

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

namespace qel {

// Non-reproducible random choices; every helper draws from QelUtilities::Random() unless a
// generator is given.
namespace RandomUtils {

// A uniformly drawn element; a value-initialized one (nullptr for pointers) for an empty list,
// without drawing.
template <class List>
auto RandomElement(const List& list, IRandom& random = QelUtilities::Random()) -> typename List::value_type
{
    if (list.empty()) {
        return typename List::value_type{};
    }
    return list[static_cast<std::size_t>(random.Next(0, static_cast<int>(list.size())))];
}

// An element drawn with probability proportional to weight(element); the first one when every
// weight is 0; value-initialized for an empty sequence.
template <class Sequence, class Weight>
auto RandomElementByWeight(const Sequence& sequence, Weight&& weight, IRandom& random = QelUtilities::Random())
    -> std::remove_cvref_t<decltype(*std::begin(sequence))>
{
    double total = 0.0;
    for (const auto& element : sequence) {
        total += static_cast<double>(weight(element));
    }
    const double target = total * random.NextDouble();
    double sum = 0.0;
    for (const auto& element : sequence) {
        sum += static_cast<double>(weight(element));
        if (sum >= target) {
            return element;
        }
    }
    return {};
}

// Up to count elements, in list order.
template <class List>
auto RandomMultiple(const List& list, int count, IRandom& random = QelUtilities::Random())
    -> std::vector<typename List::value_type>
{
    std::vector<typename List::value_type> result;
    if (count <= 0) {
        return result;
    }
    result.reserve(static_cast<std::size_t>(count));
    const int size = static_cast<int>(list.size());
    for (int i = 0; i < size && static_cast<int>(result.size()) < count; ++i) {
        const double r = random.NextDouble();
        if (r < static_cast<double>(count) / static_cast<double>(size - static_cast<int>(result.size()))) {
            result.push_back(list[static_cast<std::size_t>(i)]);
        }
    }
    return result;
}

} // namespace RandomUtils
} // namespace qel
