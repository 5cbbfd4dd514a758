#pragma once

#include <cstddef>

namespace qel {

// Keeps the small heap blocks a thread frees for that thread's next allocations of the same
// size class, on threads that ask for it: the in-process bot matches make and drop the same
// few kinds of small objects (actions, results, timer calls, cards) move after move, and the
// general allocator's own per-thread cache holds only a handful of each.
//
// The process-wide operator new and operator delete go through here. On a thread without a
// Scope they are plain malloc and free. While a Scope lives on a thread, a block of at most
// kMaxBlockBytes usable bytes deleted there is kept (up to a bounded count a size class) and
// handed out again by that thread's next new of that class; a block may come from any thread
// and may later be freed by any thread, since every block is an ordinary malloc block. The
// last Scope of a thread gives every kept block back to free. Sanitizer builds keep the
// library's own operator new, so the sanitizers see every allocation.
//
// Every executable that links the in-process match runner gets these operator new and delete
// (battle-server, bot-service, load-test and their tests among them); without a Scope they cost
// one thread-local test. Executables only: the thread-local uses the initial-exec model, which a
// shared object loaded later cannot.
//
// Threads: every call concerns the calling thread only; there is no shared state.
class ThreadBlockCache {
public:
    static constexpr std::size_t kMaxBlockBytes = 1032;

    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // Whether this build routes operator new through the cache (false in sanitizer builds).
    static bool Enabled();
    // The blocks the calling thread keeps now.
    static std::size_t KeptBlocks();
};

} // namespace qel
