#include "server/testhost/ThreadBlockCache.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <thread>
#include <vector>

namespace qel {
namespace {

class ThreadBlockCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ThreadBlockCache::Enabled())
            GTEST_SKIP() << "sanitizer builds keep the library's operator new";
    }
};

TEST_F(ThreadBlockCacheTest, AFreedBlockServesTheNextAllocationOfItsSizeClassOnThatThread)
{
    // Either delete finds the block's class from the block itself.
    for (const bool sized : {false, true}) {
        ThreadBlockCache::Scope scope;
        void* first = ::operator new(40);
        if (sized)
            ::operator delete(first, 40);
        else
            ::operator delete(first);
        const std::size_t keptAfterDelete = ThreadBlockCache::KeptBlocks();
        void* sameClass = ::operator new(33);  // 25 to 40 bytes share a class
        const std::size_t keptAfterReuse = ThreadBlockCache::KeptBlocks();
        void* otherClass = ::operator new(41);
        EXPECT_EQ(sameClass, first) << "sized " << sized;
        EXPECT_EQ(keptAfterDelete, 1u) << "sized " << sized;
        EXPECT_EQ(keptAfterReuse, 0u) << "sized " << sized;
        EXPECT_NE(otherClass, first) << "sized " << sized;
        ::operator delete(sameClass, 33);
        ::operator delete(otherClass);
    }
}

TEST_F(ThreadBlockCacheTest, ASizedDeleteThatNamesAnotherSizeKeepsTheBlockInItsOwnClass)
{
    // Some containers name their capacity rather than the size they asked for (the containers
    // library's small vector does). The standard calls that the caller's fault, but the
    // process's operator delete meets it all the same, so the cache must not trust the size.
    ThreadBlockCache::Scope scope;
    void* block = ::operator new(100);  // 89 to 104 bytes share a class
    ::operator delete(block, 40);
    void* small = ::operator new(40);
    void* large = ::operator new(104);
    EXPECT_NE(small, block);
    EXPECT_EQ(large, block);
    ::operator delete(small);
    ::operator delete(large);
}

TEST_F(ThreadBlockCacheTest, OnlyAThreadInAScopeKeepsBlocksAndItsLastScopeGivesThemBack)
{
    ::operator delete(::operator new(64));
    EXPECT_EQ(ThreadBlockCache::KeptBlocks(), 0u);
    {
        ThreadBlockCache::Scope outer;
        {
            ThreadBlockCache::Scope inner;
            ::operator delete(::operator new(64));
        }
        EXPECT_GE(ThreadBlockCache::KeptBlocks(), 1u) << "an inner scope's end keeps the outer one's blocks";
    }
    EXPECT_EQ(ThreadBlockCache::KeptBlocks(), 0u);
}

TEST_F(ThreadBlockCacheTest, LargeBlocksAndBlocksBeyondAClassLimitGoBackToTheAllocator)
{
    ThreadBlockCache::Scope scope;
    ::operator delete(::operator new(ThreadBlockCache::kMaxBlockBytes + 1));
    EXPECT_EQ(ThreadBlockCache::KeptBlocks(), 0u);
    std::vector<void*> blocks(2000);
    for (void*& block : blocks)
        block = ::operator new(24);
    for (void* block : blocks)
        ::operator delete(block);
    EXPECT_GT(ThreadBlockCache::KeptBlocks(), 0u);
    EXPECT_LT(ThreadBlockCache::KeptBlocks(), blocks.size());
}

TEST_F(ThreadBlockCacheTest, BlocksMayBeFreedOnAnotherThreadThanTheOneThatMadeThem)
{
    // Made in a scope, freed on a thread without one; made without one, kept and given back by
    // a scope on another thread.
    std::vector<void*> fromScope;
    std::thread maker([&] {
        ThreadBlockCache::Scope scope;
        for (std::size_t bytes = 8; bytes <= 512; bytes += 24)
            fromScope.push_back(::operator new(bytes));
        for (int i = 0; i < 4; ++i)
            ::operator delete(fromScope[static_cast<std::size_t>(i)]);
        fromScope.erase(fromScope.begin(), fromScope.begin() + 4);
    });
    maker.join();
    for (void* block : fromScope)
        ::operator delete(block);

    std::vector<void*> plain;
    for (std::size_t bytes = 8; bytes <= 512; bytes += 24)
        plain.push_back(::operator new(bytes));
    std::size_t keptThere = 0;
    std::thread keeper([&] {
        ThreadBlockCache::Scope scope;
        for (void* block : plain)
            ::operator delete(block);
        keptThere = ThreadBlockCache::KeptBlocks();
    });
    keeper.join();
    EXPECT_EQ(keptThere, plain.size());
    EXPECT_EQ(ThreadBlockCache::KeptBlocks(), 0u);
}

} // namespace
} // namespace qel
