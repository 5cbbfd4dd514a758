#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace qel {

// The rules engine's deterministic generator: every host that starts from the same state draws
// the same numbers, so battles replay identically everywhere. One instance belongs to one board
// and is used only by the thread that drives that board.
class QELRandom {
public:
    QELRandom() = default;

    // Widened with its sign: a negative seed sets the upper 32 bits.
    void SetSeed(int seed) { this->seed = seed; }

    // Next number in [0, max). max must not be 0 (a negative max behaves like its magnitude).
    int Rand(int max);

    // Shuffles positions [startIndex, lastIndex) of a random-access list in place; a negative
    // lastIndex or one past the end means the end of the list. Calls Rand exactly once per
    // position of the range.
    template <class List>
    void ReorderListRandomly(List& list, int startIndex, int lastIndex)
    {
        const int count = static_cast<int>(list.size());
        if (lastIndex < 0 || lastIndex > count) {
            lastIndex = count;
        }
        if (startIndex >= lastIndex) {
            return;
        }
        if (startIndex < 0) {
            throw std::out_of_range("QELRandom.ReorderListRandomly: negative start index");
        }
        const int n = lastIndex - startIndex;
        for (int i = startIndex; i < lastIndex; ++i) {
            const int b = Rand(n);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(startIndex + b)]);
        }
    }

    template <class List>
    void ReorderListRandomly(List& list)
    {
        ReorderListRandomly(list, 0, static_cast<int>(list.size()));
    }

    // The generator state (public: boards save and restore it with their snapshots).
    std::int64_t seed = 0;
};

} // namespace qel
