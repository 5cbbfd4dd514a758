/*
 * Checks a publish and subscribe center that delivers messages by their C++ type. A handler is
 * registered as a free function, as a receiver with a member function, or as a callable identified
 * by a receiver and a name, and the same identity is used to unsubscribe it. Handlers append to
 * one shared list of calls, so comparing that list shows both who ran and in what order.
 */
#include "foundation/messaging/InGameMessagingCenter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qel {
namespace {

struct DeckEdit {
    std::string deckId;
};
struct ShopUpdated {};
struct BaseEvent {};
struct DerivedEvent : BaseEvent {};

// A free function has no receiver to carry the list, so it reaches it through this global. The
// pointer is set between SetUp and TearDown and null otherwise, so FreeHandler may only run inside
// a fixture test.
std::vector<std::string>* g_calls = nullptr;

void FreeHandler(const DeckEdit& m) { g_calls->push_back("free:" + m.deckId); }

// The separator in each record tells which method ran: colon, hash or equals sign. The list is
// held by reference and must outlive the listener.
class Listener {
public:
    Listener(std::string name, std::vector<std::string>& calls) : _name(std::move(name)), _calls(calls) {}
    void OnDeckEdit(const DeckEdit& m) { _calls.push_back(_name + ":" + m.deckId); }
    void OnDeckEditByValue(DeckEdit m) { _calls.push_back(_name + "#" + m.deckId); }
    void OnDeckEditConst(const DeckEdit& m) const { _calls.push_back(_name + "=" + m.deckId); }

private:
    std::string _name;
    std::vector<std::string>& _calls;
};

class MessagingCenterTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    InGameMessagingCenter bus;
    IMessagingCenter& center = bus;
    std::vector<std::string> calls;
};

TEST_F(MessagingCenterTest, SendWithoutSubscribersDoesNothingAndMakesNoHolder) {
    center.Send(DeckEdit{"d"});
    EXPECT_FALSE(bus.HasHolder<DeckEdit>());
    center.Unsubscribe<DeckEdit>(&FreeHandler);
    EXPECT_FALSE(bus.HasHolder<DeckEdit>());
}

TEST_F(MessagingCenterTest, DeliversInSubscriptionOrderToTheExactTypeOnly) {
    Listener a("A", calls), b("B", calls);
    center.Subscribe<DeckEdit>(&a, &Listener::OnDeckEdit);
    center.Subscribe<DeckEdit>(&b, &Listener::OnDeckEditByValue);
    center.Subscribe<DeckEdit>(&FreeHandler);
    const Listener& constB = b;
    center.Subscribe<DeckEdit>(&constB, &Listener::OnDeckEditConst);
    int base = 0;
    // Lambdas cannot be compared, so Keyed pairs the receiver with a name to give the handler its
    // identity.
    center.Subscribe(IMessagingCenter::Handler<BaseEvent>::Keyed(this, "base", [&](const BaseEvent&) { ++base; }));
    center.Send(DeckEdit{"1"});
    center.Send(DerivedEvent{});
    EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "B#1", "free:1", "B=1"}));
    EXPECT_EQ(base, 0);
    // Naming BaseEvent explicitly changes the type the message is sent as. The plain Send above
    // deduced DerivedEvent and so missed the base handler.
    center.Send<BaseEvent>(DerivedEvent{});
    EXPECT_EQ(base, 1);
}

TEST_F(MessagingCenterTest, SubscribedTwiceUnsubscribedOnceRunsOnce) {
    Listener a("A", calls);
    center.Subscribe<DeckEdit>(&a, &Listener::OnDeckEdit);
    center.Subscribe<DeckEdit>(&a, &Listener::OnDeckEdit);
    center.Send(DeckEdit{"1"});
    center.Unsubscribe<DeckEdit>(&a, &Listener::OnDeckEdit);
    center.Send(DeckEdit{"2"});
    EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "A:1", "A:2"}));
}

TEST_F(MessagingCenterTest, UnsubscribeRemovesTheLastEqualSubscription) {
    Listener a("A", calls), b("B", calls);
    center.Subscribe<DeckEdit>(&a, &Listener::OnDeckEdit);
    center.Subscribe<DeckEdit>(&b, &Listener::OnDeckEdit);
    center.Subscribe<DeckEdit>(&a, &Listener::OnDeckEdit);
    // The order was a, b, a. Removing the last a leaves A:1, B:1, while removing the first would
    // give B:1, A:1.
    center.Unsubscribe<DeckEdit>(&a, &Listener::OnDeckEdit);
    // Neither another receiver nor another method of the same receiver is equal.
    center.Unsubscribe<DeckEdit>(&a, &Listener::OnDeckEditByValue);
    center.Unsubscribe<ShopUpdated>(IMessagingCenter::Handler<ShopUpdated>::Keyed(&a, "x", nullptr));
    center.Send(DeckEdit{"1"});
    EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "B:1"}));
}

TEST_F(MessagingCenterTest, ChangesDuringADeliveryApplyFromTheNextSend) {
    Listener late("late", calls);
    auto self = IMessagingCenter::Handler<DeckEdit>::Keyed(this, "self", [&](const DeckEdit& m) {
        calls.push_back("self:" + m.deckId);
        // Receiver and name are enough to match for removal, so the callable can be null. The
        // handler goes on using its captures afterwards and must stay alive until it returns.
        center.Unsubscribe(IMessagingCenter::Handler<DeckEdit>::Keyed(this, "self", nullptr));
        center.Subscribe<DeckEdit>(&late, &Listener::OnDeckEdit);
    });
    center.Subscribe(self);
    center.Subscribe<DeckEdit>(&FreeHandler);
    center.Send(DeckEdit{"1"});
    center.Send(DeckEdit{"2"});
    EXPECT_EQ(calls, (std::vector<std::string>{"self:1", "free:1", "free:2", "late:2"}));
}

// Removal takes effect at once, even in a delivery already under way, whereas a handler added
// meanwhile waits for the next Send.
TEST_F(MessagingCenterTest, AHandlerRemovedByAnEarlierOneIsNotCalledAnyMore) {
    Listener second("second", calls);
    center.Subscribe(IMessagingCenter::Handler<DeckEdit>::Keyed(this, "first", [&](const DeckEdit&) {
        calls.push_back("first");
        center.Unsubscribe<DeckEdit>(&second, &Listener::OnDeckEdit);
    }));
    center.Subscribe<DeckEdit>(&second, &Listener::OnDeckEdit);
    center.Send(DeckEdit{"1"});
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

// The exception passes through Send to its caller, so handlers subscribed after the failing one
// miss this message.
TEST_F(MessagingCenterTest, AFailingHandlerStopsTheDeliveryAndReachesTheSender) {
    center.Subscribe(IMessagingCenter::Handler<DeckEdit>::Keyed(this, "fail", [](const DeckEdit&) {
        throw std::runtime_error("handler failed");
    }));
    center.Subscribe<DeckEdit>(&FreeHandler);
    EXPECT_THROW(center.Send(DeckEdit{"1"}), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace qel
