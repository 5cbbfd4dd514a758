#include "server/testhost/ThreadBlockCache.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QEL_BLOCK_CACHE_OFF 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QEL_BLOCK_CACHE_OFF 1
#endif
#endif
#if !defined(__GLIBC__)
#define QEL_BLOCK_CACHE_OFF 1
#endif

#if !defined(QEL_BLOCK_CACHE_OFF)
#include <malloc.h>
#endif

namespace qel {

#if !defined(QEL_BLOCK_CACHE_OFF)

namespace {

// The general allocator hands out small blocks in 16-byte steps after an 8-byte header, so a
// block's usable size (24, 40, 56, ...) names its class, whoever allocated it.
constexpr std::size_t kSmallest = 24;
constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = (ThreadBlockCache::kMaxBlockBytes - kSmallest) / kStep + 1;

constexpr std::uint16_t KeepLimit(std::size_t blockClass)
{
    return blockClass < 16 ? 256 : 64;
}

struct FreeBlock {
    FreeBlock* next;
};

struct Cache {
    int scopes;
    FreeBlock* heads[kClasses];
    std::uint16_t counts[kClasses];
};

// Zero-initialised and trivially destructible: no guard on the allocation path, nothing to
// run at thread exit (the last Scope has emptied it).
constinit thread_local Cache cache __attribute__((tls_model("initial-exec"))) = {};

std::size_t ClassOfRequest(std::size_t bytes)
{
    return bytes <= kSmallest ? 0 : (bytes - kSmallest + kStep - 1) / kStep;
}

void* Allocate(std::size_t bytes)
{
    Cache& local = cache;
    if (local.scopes > 0 && bytes <= ThreadBlockCache::kMaxBlockBytes) {
        const std::size_t blockClass = ClassOfRequest(bytes);
        if (FreeBlock* block = local.heads[blockClass]) {
            local.heads[blockClass] = block->next;
            --local.counts[blockClass];
            return block;
        }
    }
    if (bytes == 0)
        bytes = 1;
    while (true) {
        if (void* block = std::malloc(bytes))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

// Keeps the block in `blockClass` when the class has room, else frees it.
void Keep(Cache& local, void* pointer, std::size_t blockClass) noexcept
{
    if (local.counts[blockClass] < KeepLimit(blockClass)) {
        auto* block = static_cast<FreeBlock*>(pointer);
        block->next = local.heads[blockClass];
        local.heads[blockClass] = block;
        ++local.counts[blockClass];
        return;
    }
    std::free(pointer);
}

void Release(void* pointer) noexcept
{
    if (!pointer)
        return;
    Cache& local = cache;
    if (local.scopes > 0) {
        const std::size_t usable = malloc_usable_size(pointer);
        if (usable >= kSmallest && usable <= ThreadBlockCache::kMaxBlockBytes && (usable - kSmallest) % kStep == 0) {
            Keep(local, pointer, (usable - kSmallest) / kStep);
            return;
        }
    }
    std::free(pointer);
}

void GiveBack(Cache& local)
{
    for (std::size_t blockClass = 0; blockClass < kClasses; ++blockClass) {
        FreeBlock* block = local.heads[blockClass];
        while (block) {
            FreeBlock* next = block->next;
            std::free(block);
            block = next;
        }
        local.heads[blockClass] = nullptr;
        local.counts[blockClass] = 0;
    }
}

} // namespace

ThreadBlockCache::Scope::Scope()
{
    ++cache.scopes;
}

ThreadBlockCache::Scope::~Scope()
{
    if (--cache.scopes == 0)
        GiveBack(cache);
}

bool ThreadBlockCache::Enabled()
{
    return true;
}

std::size_t ThreadBlockCache::KeptBlocks()
{
    std::size_t kept = 0;
    for (const std::uint16_t count : cache.counts)
        kept += count;
    return kept;
}

#else

ThreadBlockCache::Scope::Scope() = default;
ThreadBlockCache::Scope::~Scope() = default;

bool ThreadBlockCache::Enabled()
{
    return false;
}

std::size_t ThreadBlockCache::KeptBlocks()
{
    return 0;
}

#endif

} // namespace qel

#if !defined(QEL_BLOCK_CACHE_OFF)

// The replaceable global forms; the aligned ones stay the library's (they never reach here).
void* operator new(std::size_t bytes)
{
    return qel::Allocate(bytes);
}

void* operator new[](std::size_t bytes)
{
    return qel::Allocate(bytes);
}

void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    try {
        return qel::Allocate(bytes);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    try {
        return qel::Allocate(bytes);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* pointer) noexcept
{
    qel::Release(pointer);
}

void operator delete[](void* pointer) noexcept
{
    qel::Release(pointer);
}

// The size a sized delete names is not taken for the block's class: not every container
// names the size it asked for (a small vector of the containers library names another).
void operator delete(void* pointer, std::size_t) noexcept
{
    qel::Release(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept
{
    qel::Release(pointer);
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    qel::Release(pointer);
}

void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    qel::Release(pointer);
}

#endif
