#pragma once

#include "rules/cards/Card.h"

#include <cstddef>
#include <memory>

// Under the address sanitizer (GCC names it with __SANITIZE_ADDRESS__, clang through
// __has_feature) no block is cached: every card goes back to the allocator, so the sanitizer's
// own quarantine still catches a card used after it was freed.
#if defined(__SANITIZE_ADDRESS__)
#define QEL_CARD_BLOCKS_CACHED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_CARD_BLOCKS_CACHED 0
#endif
#endif
#ifndef QEL_CARD_BLOCKS_CACHED
#define QEL_CARD_BLOCKS_CACHED 1
#endif

namespace qel {

class CardDescription;

// The memory of cards made through MakeCard. Each thread keeps up to a board's worth of freed
// card blocks and hands them to the next cards it makes, so that building a board again (a
// fresh battle, a replay, a restored snapshot) reuses the last board's blocks instead of
// taking the allocator's slow paths for every card. A card may be freed on any thread: its
// block goes to that thread's cache, or back to the allocator when the cache is full or the
// thread is ending. Under the address sanitizer nothing is cached (see above).
template <class T>
class CardBlockAllocator {
public:
    using value_type = T;

    CardBlockAllocator() = default;
    template <class U>
    CardBlockAllocator(const CardBlockAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (QEL_CARD_BLOCKS_CACHED && n == 1) {
            Slots& slots = Local();
            if (slots.count > 0)
                return slots.blocks[--slots.count];
        }
        return std::allocator<T>{}.allocate(n);
    }

    void deallocate(T* block, std::size_t n) noexcept
    {
        if (QEL_CARD_BLOCKS_CACHED && n == 1) {
            Slots& slots = Local();
            if (!slots.closed && slots.count < Capacity) {
                static thread_local Drain drain;  // frees the cached blocks when the thread ends
                (void)drain;
                slots.blocks[slots.count++] = block;
                return;
            }
        }
        std::allocator<T>{}.deallocate(block, n);
    }

    friend bool operator==(const CardBlockAllocator&, const CardBlockAllocator&) { return true; }

private:
    static constexpr int Capacity = 128;

    // Trivially destructible, so that it stays usable while the thread's other objects are
    // destroyed (cards freed then go straight back to the allocator).
    struct Slots {
        T* blocks[Capacity];
        int count;
        bool closed;
    };

    struct Drain {
        Drain() = default;
        Drain(const Drain&) = delete;
        Drain& operator=(const Drain&) = delete;
        ~Drain()
        {
            Slots& slots = Local();
            slots.closed = true;
            while (slots.count > 0)
                std::allocator<T>{}.deallocate(slots.blocks[--slots.count], 1);
        }
    };

    static Slots& Local()
    {
        static thread_local Slots slots{};
        return slots;
    }
};

// A new card of `description`, its block from this thread's cache of card blocks.
inline std::shared_ptr<Card> MakeCard(const CardDescription& description)
{
    return std::allocate_shared<Card>(CardBlockAllocator<Card>(), description);
}

}  // namespace qel
