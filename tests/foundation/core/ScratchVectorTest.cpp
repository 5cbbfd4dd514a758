#include "foundation/core/ScratchVector.h"

#include <gtest/gtest.h>

#include <vector>

namespace qel {
namespace {

TEST(ScratchVectorTest, NestedScopesBorrowSeparateListsAndGetThemBackCleared)
{
    {
        ScratchVector<int> outer;
        outer->assign({1, 2, 3});
        {
            ScratchVector<int> inner;
            EXPECT_TRUE(inner->empty());
            inner->push_back(9);
            EXPECT_NE(inner->data(), outer->data());
        }
        EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3}));
    }
    // The storage comes back with the next scope on this thread, emptied.
    ScratchVector<int> again;
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 3u);
}

} // namespace
} // namespace qel
