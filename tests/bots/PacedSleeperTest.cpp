/*
 * Checks how long a paced sleeper waits, using a fake clock that moves only when a test advances
 * it. Sleep blocks its caller, so the waiting tests run it on a second thread, wait until its
 * timer is registered, and only then move the clock or interrupt.
 */
#include "bots/PacedSleeper.h"

#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace qel {
namespace {

class PacedSleeperTest : public ::testing::Test {
protected:
    // Waits (bounded) until the sleeper thread has registered its timer.
    void AwaitRegistration(std::size_t count)
    {
        // The bound uses real time, because the fake clock stands still here and could never end
        // the loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (clockService.KnownCallCount() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_GE(clockService.KnownCallCount(), count);
    }

    FakeClock clock;
    ClockService clockService{clock, ClockService::Threading::Manual};
};

TEST_F(PacedSleeperTest, WaitIsScaledAndTimedByTheClock)
{
    PacedSleeper sleeper(clockService, 0.5);
    std::atomic<bool> done{false};
    std::thread sleeping([&] {
        EXPECT_TRUE(sleeper.Sleep(1000));
        done = true;
    });
    AwaitRegistration(1);
    // 1000 ms at pacing 0.5 make 500 ms, so 499 must not wake the sleeper and one more must.
    clock.AdvanceMilliseconds(499);
    clockService.RunPass();
    EXPECT_FALSE(done.load());
    clock.AdvanceMilliseconds(1);
    clockService.RunPass();
    sleeping.join();
    EXPECT_TRUE(done.load());
}

TEST_F(PacedSleeperTest, PacingZeroNeverWaits)
{
    PacedSleeper sleeper(clockService, 0);
    EXPECT_TRUE(sleeper.NoWaits());
    EXPECT_TRUE(sleeper.Sleep(120000));
    // No timer was registered, so the sleep returned without touching the clock.
    EXPECT_EQ(clockService.KnownCallCount(), 0u);
}

TEST_F(PacedSleeperTest, InterruptEndsTheWaitAndEveryLaterOne)
{
    PacedSleeper sleeper(clockService, 1);
    std::atomic<int> result{-1};
    std::thread sleeping([&] { result = sleeper.Sleep(60000) ? 1 : 0; });
    AwaitRegistration(1);
    sleeper.Interrupt();
    sleeping.join();
    EXPECT_EQ(result.load(), 0);
    // The interrupt is remembered. Nobody advances the clock any more, so a sleeper that forgot it
    // would block here for good.
    EXPECT_FALSE(sleeper.Sleep(1));
}

} // namespace
} // namespace qel
