#pragma once

#include "foundation/IRandom.h"
#include "foundation/SystemRandom.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qel {

// Shared static helpers. Zip/UnZip fix the battle payload format and run on any thread.
class QelUtilities {
public:
    // The shared general-purpose generator; safe to use from any thread.
    static IRandom& Random();

    // Fisher-Yates with the calling thread's generator.
    template <class List>
    static void Shuffle(List& list)
    {
        IRandom& random = ThreadSafeRandom::ThisThreadsRandom();
        for (int k = static_cast<int>(list.size()); k >= 2; --k) {
            const int j = random.Next(0, k);
            using std::swap;
            swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(k - 1)]);
        }
    }
};

} // namespace qel
