#include "app/host/PausableClock.h"

#include "foundation/async/ManualResetEvent.h"
#include "foundation/time/FakeClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace qel::test {
namespace {

constexpr std::int64_t Second = 10'000'000;

TEST(PausableClockTest, StandsStillWhilePausedAndGoesOnFromThereAfterTheResume)
{
    FakeClock base;
    PausableClock clock(base);
    const std::int64_t start = clock.GetTime();
    base.AdvanceSeconds(1);
    EXPECT_EQ(clock.GetTime(), start + Second);

    clock.SetPaused(true);
    clock.SetPaused(true); // a second pause changes nothing
    base.AdvanceSeconds(5);
    EXPECT_EQ(clock.GetTime(), start + Second);

    clock.SetPaused(false);
    EXPECT_EQ(clock.GetTime(), start + Second) << "no jump at the resume";
    base.AdvanceSeconds(2);
    EXPECT_EQ(clock.GetTime(), start + 3 * Second);
}

// A waiter for a deadline of the pausable clock wakes when that clock reaches it, which after a
// pause is later on the base clock by the time paused.
TEST(PausableClockTest, AWaitEndsAtTheDeadlineShiftedByThePausedTime)
{
    FakeClock base;
    PausableClock clock(base);
    const std::int64_t deadline = clock.GetTime() + 2 * Second;
    clock.SetPaused(true);
    base.AdvanceSeconds(10);
    clock.SetPaused(false);

    std::atomic<bool> reached{false};
    std::thread waiter([&] {
        ManualResetEvent wake;
        while (clock.GetTime() < deadline) {
            wake.Reset();
            clock.WaitUntil(wake, deadline);
        }
        reached = true;
    });
    base.AdvanceSeconds(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(reached.load());
    base.AdvanceSeconds(1);
    waiter.join();
    EXPECT_TRUE(reached.load());

    ManualResetEvent wake;
    wake.Set();
    clock.WaitUntil(wake, IClock::NoDeadline); // no overflow past the largest deadline
}

} // namespace
} // namespace qel::test
