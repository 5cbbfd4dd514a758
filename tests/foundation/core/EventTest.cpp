#include "foundation/core/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

TEST(Event, RaisesInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("A" + std::to_string(n) + s); });
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("B" + std::to_string(n) + s); });
    event.Raise(1, std::string("x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"A1x", "B1x"}));
}

TEST(Event, UnsubscribeRemovesOnlyThatSubscription) {
    Event<> event;
    int a = 0, b = 0;
    const auto ta = event.Subscribe([&] { ++a; });
    event.Subscribe([&] { ++b; });
    EXPECT_TRUE(event.Unsubscribe(ta));
    EXPECT_FALSE(event.Unsubscribe(ta));
    EXPECT_FALSE(event.Unsubscribe(0));
    event.Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(event.Subscribe(nullptr), 0u);
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, ChangesDuringRaiseAreSafe) {
    Event<> event;
    std::vector<std::string> calls;
    EventToken self = 0, later = 0;
    self = event.Subscribe([&] {
        calls.push_back("self");
        event.Unsubscribe(self);
        event.Unsubscribe(later);
        event.Subscribe([&] { calls.push_back("new"); });
    });
    event.Subscribe([&] { calls.push_back("next"); });
    later = event.Subscribe([&] { calls.push_back("later"); });
    event.Raise();
    // The removed handler is not called any more; the added one waits for the next raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "next"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "new"}));
}

TEST(Event, HandlerFailureStopsTheRaiseAndReachesTheRaiser) {
    Event<> event;
    bool second = false;
    event.Subscribe([] { throw std::runtime_error("boom"); });
    event.Subscribe([&] { second = true; });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_FALSE(second);
}

TEST(Event, ConcurrentSubscribersAndRaisersDoNotRace) {
    Event<int> event;
    std::atomic<int> total{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                const auto token = event.Subscribe([&](int n) { total += n; });
                event.Raise(1);
                event.Unsubscribe(token);
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_GE(total.load(), 800);
    EXPECT_FALSE(event.HasSubscribers());
}

// An object that listens to an event and goes away once it unsubscribed.
struct Listener {
    int calls = 0;
};

// A handler runs on a raising thread while another thread unsubscribes it and frees its owner:
// Unsubscribe returns only once that run is over, so the run never touches freed memory.
TEST(Event, UnsubscribeFromAnotherThreadWaitsForTheRunningHandler) {
    Event<> event;
    auto listener = std::make_unique<Listener>();
    std::promise<void> entered;
    std::atomic<bool> finished{false};
    Listener* owner = listener.get();
    const auto token = event.Subscribe([&entered, &finished, owner] {
        entered.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ++owner->calls;  // the owner must still exist here
        finished = true;
    });
    std::thread raiser([&] { event.Raise(); });
    entered.get_future().wait();
    EXPECT_TRUE(event.Unsubscribe(token));
    EXPECT_TRUE(finished.load());
    listener.reset();
    raiser.join();
}

TEST(Event, ClearFromAnotherThreadWaitsForTheRunningHandler) {
    Event<> event;
    std::promise<void> entered;
    std::atomic<bool> finished{false};
    event.Subscribe([&] {
        entered.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        finished = true;
    });
    std::thread raiser([&] { event.Raise(); });
    entered.get_future().wait();
    event.Clear();
    EXPECT_TRUE(finished.load());
    raiser.join();
}

// Unsubscribing a handler whose run is further up the same thread's stack does not wait for it
// (it could never finish): by itself, by another handler, and from a nested Raise.
TEST(Event, UnsubscribeOnTheRunningThreadDoesNotWaitForItself) {
    Event<int> event;
    EventToken first = 0;
    EventToken second = 0;
    int firstCalls = 0;
    int secondCalls = 0;
    first = event.Subscribe([&](int depth) {
        ++firstCalls;
        if (depth == 0)
            event.Raise(1);  // nested: the second handler unsubscribes this one
    });
    second = event.Subscribe([&](int depth) {
        ++secondCalls;
        if (depth == 1)
            EXPECT_TRUE(event.Unsubscribe(first));
        else
            EXPECT_TRUE(event.Unsubscribe(second));  // itself
    });
    event.Raise(0);
    EXPECT_EQ(firstCalls, 2);  // the outer run and the nested one
    EXPECT_EQ(secondCalls, 2);
    EXPECT_FALSE(event.HasSubscribers());
}

} // namespace
} // namespace qel
