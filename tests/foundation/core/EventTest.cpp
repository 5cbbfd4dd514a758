#include "foundation/core/Event.h"

#include <gtest/gtest.h>

#include <atomic>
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

} // namespace
} // namespace qel
