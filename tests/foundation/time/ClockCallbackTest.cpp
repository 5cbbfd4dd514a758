#include "foundation/time/ClockCallback.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

namespace qel {
namespace {

// A callable that counts its calls into a shared counter (whose use count tells how many
// copies are alive) and carries `Padding` bytes, so that it fits the inline room or not.
template <std::size_t Padding>
struct Counting {
    std::shared_ptr<int> calls;
    std::array<char, Padding> padding{};
    void operator()(std::int64_t time, const std::any& data)
    {
        *calls += static_cast<int>(time) + std::any_cast<int>(data);
    }
};

template <class T>
class ClockCallbackTest : public ::testing::Test {};

using Sizes = ::testing::Types<Counting<8>, Counting<ClockCallback::INLINE_SIZE>>; // inline, heap
TYPED_TEST_SUITE(ClockCallbackTest, Sizes);

TYPED_TEST(ClockCallbackTest, CopiesShareNothingButTheCapturesAndDropThemWhenGone)
{
    auto calls = std::make_shared<int>(0);
    {
        ClockCallback callback(TypeParam{calls});
        EXPECT_EQ(calls.use_count(), 2);
        ASSERT_TRUE(callback);
        callback(1, std::any(10));
        EXPECT_EQ(*calls, 11);

        ClockCallback copy(callback);
        EXPECT_EQ(calls.use_count(), 3);
        copy(2, std::any(0));
        EXPECT_EQ(*calls, 13);

        ClockCallback moved(std::move(callback));
        EXPECT_FALSE(callback);  // NOLINT(bugprone-use-after-move): a moved-from call is empty
        EXPECT_EQ(calls.use_count(), 3);
        moved(3, std::any(0));
        EXPECT_EQ(*calls, 16);

        copy = moved;
        EXPECT_EQ(calls.use_count(), 3);
        copy = std::move(moved);
        EXPECT_EQ(calls.use_count(), 2);
        copy = nullptr;
        EXPECT_FALSE(copy);
        EXPECT_EQ(calls.use_count(), 1);
        copy = ClockCallback(TypeParam{calls});
    }
    EXPECT_EQ(calls.use_count(), 1);
}

TEST(ClockCallbackEmptyTest, EmptyCallsThrowLikeAnEmptyFunction)
{
    void (*none)(std::int64_t, const std::any&) = nullptr;
    const std::function<void(std::int64_t, const std::any&)> emptyFunction;
    for (const ClockCallback& callback :
         {ClockCallback(), ClockCallback(nullptr), ClockCallback(none), ClockCallback(emptyFunction)}) {
        EXPECT_FALSE(callback);
        EXPECT_THROW(callback(0, std::any()), std::bad_function_call);
    }
}

} // namespace
} // namespace qel
