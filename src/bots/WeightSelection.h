#pragma once

#include <vector>

namespace qel {

// Generic choosers over candidates that carry a weight (bot move choice).

// The heaviest element with a weight above 0; ties keep the earliest; none (nullptr) when
// nothing weighs more than 0. Returns a pointer into `sequence`.
template <typename Sequence, typename Selector>
auto GetMaxElementByWeight(Sequence& sequence, Selector weightSelector) -> decltype(&*sequence.begin())
{
    decltype(&*sequence.begin()) best = nullptr;
    double max = 0;
    for (auto& element : sequence) {
        const double weight = static_cast<double>(weightSelector(element));
        if (weight > max) {
            best = &element;
            max = weight;
        }
    }
    return best;
}

// A new list of the elements whose weight is strictly above the threshold, in order.
template <typename T, typename Selector>
std::vector<T> FilterByWeightTreshold(const std::vector<T>& sequence, Selector weightSelector,
                                      float weightTreshold)
{
    std::vector<T> result;
    for (const auto& element : sequence)
        if (static_cast<double>(weightSelector(element)) > static_cast<double>(weightTreshold))
            result.push_back(element);
    return result;
}

} // namespace qel
