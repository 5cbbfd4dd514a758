/*
 * Tests the timer service against a fake clock that moves only when a test advances it, so due
 * times are exact. The fixture's tests register calls, advance the clock and then run a pass
 * themselves; the callbacks note their names and times in registration-independent lists that are
 * compared with the expected firing order. They run once for each of two modes in which the test
 * drives the passes. The last tests use the service's default mode, where its own thread runs the
 * passes, and therefore guard what they share with a mutex and a condition variable.
 */
#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "foundation/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace qel {
namespace {

// Every behaviour holds alike for a service that others may call into and one that takes no locks.
class ClockServiceTest : public ::testing::TestWithParam<ClockService::Threading> {
protected:
    void SetUp() override
    {
        // The sink holds `this`, so TearDown has to remove it before the fixture and its _logs are
        // destroyed.
        Log::SetLogMethod([this](std::string_view message, Log::Severity severity) {
            std::lock_guard lock(_logMutex);
            _logs.emplace_back(std::string(message), severity);
        });
    }
    void TearDown() override { Log::SetLogMethod({}); }

    ClockService::ClockServiceCallback Record(std::string name)
    {
        // The name is copied into the closure because the call fires long after Record has
        // returned. No lock guards the two lists, since in these modes the callbacks run inside
        // the test's own RunPass.
        return [this, name](std::int64_t time, const std::any&) {
            fired.push_back(name);
            times.push_back(time);
        };
    }

    std::vector<std::pair<std::string, Log::Severity>> Logs()
    {
        std::lock_guard lock(_logMutex);
        return _logs;
    }

    // Declared ahead of the service, which is built on it, so that the clock is also destroyed
    // after it.
    FakeClock clock;
    ClockService service{clock, GetParam()};
    std::vector<std::string> fired;
    std::vector<std::int64_t> times;

private:
    std::mutex _logMutex;
    std::vector<std::pair<std::string, Log::Severity>> _logs;
};

TEST_P(ClockServiceTest, EarlierDueTimeFiresFirstAndEqualTimesKeepRegistrationOrder)
{
    const std::int64_t start = clock.GetTime();
    // Ids start at 1 and rise by one with each registration; the concurrent test below counts on
    // this to rebuild the ids it was given.
    EXPECT_EQ(service.RegisterCallDelta(Record("a"), {}, 2), 1u);
    EXPECT_EQ(service.RegisterCallDelta(Record("b"), {}, 1), 2u);
    EXPECT_EQ(service.RegisterCallDelta(Record("c"), {}, 2), 3u);

    // One millisecond short of the earliest due time, so nothing may fire yet. The next step
    // brings the clock to 2.999 s, where all three are due: "b" at 1 s comes first, then "a" and
    // "c", which tie at 2 s.
    clock.AdvanceMilliseconds(999);
    service.RunPass();
    EXPECT_TRUE(fired.empty());

    clock.AdvanceSeconds(2);
    service.RunPass();
    EXPECT_EQ(fired, (std::vector<std::string>{"b", "a", "c"}));
    const std::int64_t now = clock.GetTime();
    EXPECT_EQ(times, (std::vector<std::int64_t>{now, now, now})) << "one pass gives every call the same time";
    EXPECT_GE(now, start + 2 * ClockService::TICKS_IN_SECOND);
}

TEST_P(ClockServiceTest, CallMergedLaterWithSameDueTimeFiresAfterEarlierOnes)
{
    service.RegisterCallDelta(Record("first"), {}, 5);
    // This pass takes in "first" alone; the other two come in with the next one. The clock stands
    // still meanwhile, so all three are due at the same moment and only the order of arrival can
    // separate them.
    service.RunPass();
    service.RegisterCallDelta(Record("second"), {}, 5);
    service.RegisterCallDelta(Record("third"), {}, 5);
    service.RunPass();
    clock.AdvanceSeconds(5);
    service.RunPass();
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_P(ClockServiceTest, ZeroAndNegativeDelaysFireAtNextPassNotBeforeTheirDueTime)
{
    const std::int64_t registeredAt = clock.GetTime();
    service.RegisterCallDelta(Record("zero"), {}, 0);
    service.RegisterCallDelta(Record("negative"), {}, -3);
    service.RunPass();
    // The order shows that a delay of -3 counts as due now. With a due time three seconds back,
    // "negative" would sort ahead of "zero", as an earlier due time fires first.
    EXPECT_EQ(fired, (std::vector<std::string>{"zero", "negative"}));
    EXPECT_GE(times.at(0), registeredAt);
    EXPECT_EQ(service.KnownCallCount(), 0u);
}

TEST_P(ClockServiceTest, DataReachesTheCallback)
{
    int seen = 0;
    // any_cast needs the exact stored type: the literal 42 is stored as an int, and a cast to
    // another integer type would throw.
    service.RegisterCallDelta([&seen](std::int64_t, const std::any& data) { seen = std::any_cast<int>(data); }, 42, 0);
    service.RunPass();
    EXPECT_EQ(seen, 42);
}

TEST_P(ClockServiceTest, CancelledCallNeverFiresAndIsForgotten)
{
    const auto keep = service.RegisterCallDelta(Record("keep"), {}, 1);
    const auto drop = service.RegisterCallDelta(Record("drop"), {}, 1);
    service.RunPass();
    // "drop" has been through a pass when it is cancelled, while "dropBeforeMerge" is cancelled
    // before a pass has seen it. Both have to vanish from the count, and cancelling ids that were
    // not handed out (0 and 9999) must do nothing.
    service.Cancel(drop);
    const auto dropBeforeMerge = service.RegisterCallDelta(Record("dropBeforeMerge"), {}, 1);
    service.Cancel(dropBeforeMerge);
    service.Cancel(0);
    service.Cancel(9999);
    service.RunPass();
    EXPECT_EQ(service.KnownCallCount(), 1u);
    // A second cancel of a call that is already forgotten must not disturb "keep", the one still
    // waiting.
    service.Cancel(drop);

    clock.AdvanceSeconds(1);
    service.RunPass();
    EXPECT_EQ(fired, std::vector<std::string>{"keep"});
    EXPECT_EQ(service.KnownCallCount(), 0u);
    service.Cancel(keep); // already fired: nothing to do
}

TEST_P(ClockServiceTest, CancelOfAFiredIdLeavesTheRecycledRecordAlone)
{
    const auto old = service.RegisterCallDelta(Record("old"), {}, 0);
    service.RunPass();
    // The only pooled record now serves the new call.
    const auto fresh = service.RegisterCallDelta(Record("fresh"), {}, 0);
    EXPECT_NE(old, fresh);
    // The cancel has to be matched by id and not by record, or it would take "fresh" down with it.
    service.Cancel(old);
    service.RunPass();
    EXPECT_EQ(fired, (std::vector<std::string>{"old", "fresh"}));
}

TEST_P(ClockServiceTest, CallbackCanCancelALaterCallOfTheSamePass)
{
    std::uint64_t victim = 0;
    // Captures `victim` by reference because its id exists only after the next registration. Both
    // calls are due at 1 s, and the earlier registration makes this one run first, while the
    // victim is already part of the same pass.
    service.RegisterCallDelta([&](std::int64_t, const std::any&) { fired.push_back("killer"); service.Cancel(victim); }, {}, 1);
    victim = service.RegisterCallDelta(Record("victim"), {}, 1);
    clock.AdvanceSeconds(1);
    service.RunPass();
    EXPECT_EQ(fired, std::vector<std::string>{"killer"});
    EXPECT_EQ(service.KnownCallCount(), 0u);
}

TEST_P(ClockServiceTest, CallRegisteredByACallbackWaitsForTheNextPass)
{
    // The child is due at once but has to wait for the second pass; if it joined the running one,
    // a callback that keeps registering itself with no delay would hold the pass for good.
    service.RegisterCallDelta([&](std::int64_t, const std::any&) { service.RegisterCallDelta(Record("child"), {}, 0); }, {}, 0);
    service.RunPass();
    EXPECT_TRUE(fired.empty());
    service.RunPass();
    EXPECT_EQ(fired, std::vector<std::string>{"child"});
}

TEST_P(ClockServiceTest, FailingCallbackIsLoggedOnceAndLaterTimersStillFire)
{
    service.RegisterCallDelta([](std::int64_t, const std::any&) { throw std::runtime_error("boom"); }, {}, 0);
    service.RegisterCallDelta(Record("same pass"), {}, 0);
    service.RegisterCallDelta(Record("later"), {}, 1);
    service.RunPass();
    clock.AdvanceSeconds(1);
    service.RunPass();
    EXPECT_EQ(fired, (std::vector<std::string>{"same pass", "later"}));

    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].second, Log::Severity::Fatal);
    // rfind with position 0 can match only at the very start, so this checks the prefix. The text
    // after it has to carry the message of the exception.
    EXPECT_EQ(logs[0].first.rfind("ClockServer: PerformCall exception ", 0), 0u) << logs[0].first;
    EXPECT_NE(logs[0].first.find("boom"), std::string::npos);
}

// Many timers with colliding due times, cancellations and batches against a plain model.
TEST_P(ClockServiceTest, ManyTimersFireInDueThenMergeOrder)
{
    // A fixed seed gives the same delays and cancellations in every run, so a failure can be
    // repeated.
    std::mt19937 gen(12345);
    struct Expected {
        std::int64_t due;
        int batch;
        int order;
        std::string name;
    };
    std::vector<Expected> model;
    std::vector<std::pair<std::uint64_t, std::size_t>> ids;
    std::map<std::size_t, bool> cancelled;
    std::map<std::size_t, bool> firedEarly;
    int order = 0;
    for (int batch = 0; batch < 20; ++batch) {
        for (int i = 0; i < 250; ++i) {
            // 5000 calls share eight delays, 0 to 7 s, so hundreds of them collide on each due
            // time.
            const int delay = static_cast<int>(gen() % 8);
            const std::string name = std::to_string(order);
            const auto id = service.RegisterCallDelta(Record(name), {}, delay);
            model.push_back({clock.GetTime() + delay * ClockService::TICKS_IN_SECOND, batch, order++, name});
            ids.emplace_back(id, model.size() - 1);
        }
        for (int c = 0; c < 40; ++c) {
            // The pick is from all ids so far, so it can hit a call that has already fired or been
            // cancelled. The model marks a call as cancelled only if it has not fired, since a
            // late cancel has no effect.
            const auto& [id, index] = ids[gen() % ids.size()];
            service.Cancel(id);
            if (!firedEarly.count(index)) {
                cancelled[index] = true;
            }
        }
        service.RunPass(); // fires the zero delays of this batch
        for (std::size_t i = 0; i < model.size(); ++i) {
            // The clock stays at its start through all the batches, so only zero delays meet this
            // test. Cancelled ones are marked as well, which changes nothing because they are
            // already in `cancelled`.
            if (model[i].due <= FakeClock::DefaultStart) {
                firedEarly[i] = true;
            }
        }
    }
    // Ten seconds is past the longest delay of 7, so one pass fires all that is left.
    clock.AdvanceSeconds(10);
    service.RunPass();

    std::vector<Expected> expected;
    for (std::size_t i = 0; i < model.size(); ++i) {
        if (!cancelled.count(i)) {
            expected.push_back(model[i]);
        }
    }
    // Zero-delay calls fired in the pass of their own batch; the rest in one pass at the end.
    std::stable_sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
        const bool aEarly = a.due <= FakeClock::DefaultStart;
        const bool bEarly = b.due <= FakeClock::DefaultStart;
        if (aEarly != bEarly) {
            return aEarly;
        }
        if (aEarly) {
            // Calls of the same batch compare equal here, and the stable sort then leaves them in
            // the order they were registered.
            return a.batch < b.batch;
        }
        // A 3 s call of batch 2 comes before a 3 s call of batch 5, but after a 2 s call of batch
        // 19: the due time decides first, then the arrival.
        return std::tie(a.due, a.batch, a.order) < std::tie(b.due, b.batch, b.order);
    });
    std::vector<std::string> expectedNames;
    for (const auto& e : expected) {
        expectedNames.push_back(e.name);
    }
    EXPECT_EQ(fired, expectedNames);
    EXPECT_EQ(service.KnownCallCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClockServiceTest,
                         ::testing::Values(ClockService::Threading::Manual, ClockService::Threading::OwnerThread),
                         [](const ::testing::TestParamInfo<ClockService::Threading>& info) {
                             // The text becomes part of the test's name, so it may hold only
                             // letters, digits and underscores and has to differ for each mode.
                             return info.param == ClockService::Threading::Manual ? "Manual" : "OwnerThread";
                         });

TEST(ClockServiceThreadTest, TimerThreadFiresDueCallsWhenTheFakeClockAdvances)
{
    FakeClock clock;
    ClockService service(clock);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::thread::id> firedOn;
    service.RegisterCallDelta([&](std::int64_t, const std::any&) {
        std::lock_guard lock(mutex);
        firedOn.push_back(std::this_thread::get_id());
        changed.notify_all();
    }, {}, 30);

    clock.AdvanceSeconds(30);
    std::unique_lock lock(mutex);
    // The predicate is checked before waiting, so a call that fired before this line is not
    // missed. The ten seconds are real time and only limit how long a failing run hangs.
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return !firedOn.empty(); }));
    EXPECT_NE(firedOn[0], std::this_thread::get_id());
    // A service with a timer thread of its own refuses passes from outside.
    EXPECT_THROW(service.RunPass(), std::logic_error);
}

// Registering and cancelling threads race the timer thread's merges and recycling: a call
// cancelled before it is due never fires, every other call fires once, and cancelling the ids of
// calls that already fired leaves the calls now served by their recycled records alone.
TEST(ClockServiceThreadTest, ConcurrentRegistrationAndCancelKeepEveryCallApart)
{
    FakeClock clock;
    ClockService service(clock);
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::uint64_t, int> firings;
    const ClockService::ClockServiceCallback count = [&](std::int64_t, const std::any& data) {
        std::lock_guard lock(mutex);
        // Counts per tag, so a call that fires twice shows up as 2 instead of blending in with the
        // others.
        ++firings[std::any_cast<std::uint64_t>(data)];
        changed.notify_all();
    };
    // Each call carries a tag of its own as data (its id is known only after registering).
    constexpr int Threads = 4;
    constexpr int PerThread = 500;
    const auto registerRound = [&](std::vector<std::vector<std::uint64_t>>& kept,
                                   std::vector<std::vector<std::uint64_t>>& dropped, const std::vector<std::uint64_t>& stale) {
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < PerThread; ++i) {
                    // Makes tags unique across threads and rounds: thread 2 with i = 3 gets
                    // 2000004 in the first round and 2500004 in the second, which is told apart by
                    // its non-empty `stale`.
                    const std::uint64_t tag = static_cast<std::uint64_t>(t) * 1'000'000 + static_cast<std::uint64_t>(i) + 1 +
                                              (stale.empty() ? 0 : 500'000);
                    // Delays of 1 to 3 s on a clock that stands still mean that no call can come
                    // due before the cancel below reaches it.
                    const std::uint64_t id = service.RegisterCallDelta(count, tag, 1 + i % 3);
                    (i % 2 == 0 ? kept : dropped)[static_cast<std::size_t>(t)].push_back(tag);
                    if (i % 2 != 0) {
                        service.Cancel(id);
                    }
                    // The step is 2000 / 7 = 285 in whole numbers, so with 2000 stale ids thread 0
                    // takes indices 0, 285, up to 1995. Starting at `t` gives each thread eight
                    // ids of its own to cancel, again on every turn of the outer loop.
                    for (std::size_t k = static_cast<std::size_t>(t); k < stale.size(); k += Threads * PerThread / 7) {
                        service.Cancel(stale[k]); // ids of calls that fired in the first round
                    }
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
    };
    const auto fireAndCheck = [&](const std::vector<std::vector<std::uint64_t>>& kept,
                                  const std::vector<std::vector<std::uint64_t>>& dropped) {
        clock.AdvanceSeconds(5);
        std::size_t expected = 0;
        for (const auto& tags : kept) {
            expected += tags.size();
        }
        std::unique_lock lock(mutex);
        // Waits until as many distinct tags have fired as were kept, 1000 in a round (250 from
        // each of four threads).
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return firings.size() >= expected; }));
        for (const auto& tags : kept) {
            for (std::uint64_t tag : tags) {
                EXPECT_EQ(firings[tag], 1) << tag;
            }
        }
        for (const auto& tags : dropped) {
            for (std::uint64_t tag : tags) {
                // Uses count() because operator[] would insert the tag it looks up.
                EXPECT_EQ(firings.count(tag), 0u) << tag;
            }
        }
        // Emptied under the lock, so that the next round's wait counts from zero.
        firings.clear();
    };

    // Sized up front: each thread appends only to its own inner vector, so these need no lock.
    std::vector<std::vector<std::uint64_t>> kept(Threads);
    std::vector<std::vector<std::uint64_t>> dropped(Threads);
    registerRound(kept, dropped, {});
    fireAndCheck(kept, dropped);

    // Every id handed out so far has fired or been cancelled; its record is back in the pool.
    std::vector<std::uint64_t> stale;
    // The first round made 4 * 500 registrations on a fresh service, so its ids are exactly 1 to
    // 2000.
    for (std::uint64_t id = 1; id <= static_cast<std::uint64_t>(Threads * PerThread); ++id) {
        stale.push_back(id);
    }
    std::vector<std::vector<std::uint64_t>> kept2(Threads);
    std::vector<std::vector<std::uint64_t>> dropped2(Threads);
    registerRound(kept2, dropped2, stale);
    fireAndCheck(kept2, dropped2);
}

TEST(ClockServiceThreadTest, DestroyingAnIdleServiceStopsItsThread)
{
    FakeClock clock;
    { ClockService idle(clock); }
    {
        ClockService armed(clock);
        // Leaves the thread waiting for a moment that does not come, as nobody advances the clock.
        // A destructor that waited for the call would hang here, so reaching the end is the whole
        // check.
        armed.RegisterCallDelta([](std::int64_t, const std::any&) {}, {}, 100);
    }
    SUCCEED();
}

} // namespace
} // namespace qel
