/*
 * Checks a registry that files services under a C++ type: what the shared default one holds, what
 * lookup does for replaced, null and absent entries, and how a stored value differs from a shared
 * service. Cases that add entries build their own registry, so the shared default is only read
 * here. The last case turns to the singleton base and lets eight threads race for the first
 * instance.
 */
#include "foundation/core/GameContext.h"
#include "foundation/core/IGameInput.h"
#include "foundation/storage/ILocalStorage.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "foundation/messaging/InGameMessagingCenter.h"
#include "foundation/core/NullGameInput.h"
#include "foundation/core/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

class IFirst {
public:
    virtual ~IFirst() = default;
};
class ISecond {
public:
    virtual ~ISecond() = default;
};
// Implements both interfaces, so a test can tell the type a service was added as from the types
// its object could be converted to.
class Both : public IFirst, public ISecond {};

struct SupportConfig {
    std::string url;
};

TEST(GameContext, TheDefaultRegistryHoldsExactlyTheThreeSharedServices) {
    const auto context = GameContext::GetDefaultContext();
    EXPECT_TRUE(context->Has<IMessagingCenter>());
    EXPECT_TRUE(context->Has<ILocalStorage>());
    EXPECT_TRUE(context->Has<IGameInput>());
    EXPECT_FALSE(context->Has<IFirst>());
    // The concrete class is no key here; a caller has to ask for the interface.
    EXPECT_FALSE(context->Has<InGameMessagingCenter>());
    EXPECT_NE(context->Get<IMessagingCenter>(), nullptr);
    const IGameInput* input = context->Get<IGameInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->mousePresent());
    EXPECT_EQ(input->touchCount(), 0);
    EXPECT_EQ(input->mousePosition().x, 0.0f);

    EXPECT_TRUE(GameContext::Instance().Has<IMessagingCenter>());
    EXPECT_EQ(&GameContext::Instance(), &GameContext::Instance());
}

TEST(GameContext, TheLastRegistrationWins) {
    GameContext context;
    auto a = std::make_shared<Both>();
    auto b = std::make_shared<Both>();
    context.Add<IFirst>(a);
    context.Add<IFirst>(b);
    EXPECT_EQ(context.Get<IFirst>(), b.get());
}

TEST(GameContext, AServiceIsFoundOnlyUnderTheTypeItWasAddedAs) {
    GameContext context;
    context.Add<IFirst>(std::make_shared<Both>());
    EXPECT_FALSE(context.Has<ISecond>());
    EXPECT_FALSE(context.Has<Both>());
    EXPECT_THROW(context.Get<ISecond>(), GameContext::KeyNotFound);
    // The lookup by typeid throws for an absent key too, so an empty result never stands for "not
    // registered".
    EXPECT_THROW(context.Get(typeid(ISecond)), GameContext::KeyNotFound);
    EXPECT_TRUE(context.Get(typeid(IFirst)).has_value());
}

TEST(GameContext, AnEmptyRegistrationCountsAsPresent) {
    GameContext context;
    context.Add<IFirst>(nullptr);
    // Presence depends on the key alone, so a caller that checked Has must still test the pointer
    // from Get for null.
    EXPECT_TRUE(context.Has<IFirst>());
    EXPECT_EQ(context.Get<IFirst>(), nullptr);
}

TEST(GameContext, AValueServiceIsCopiedOnEveryRead) {
    GameContext context;
    context.AddValue(SupportConfig{"https://support"});
    SupportConfig first = context.GetValue<SupportConfig>();
    first.url = "changed";
    // The edit above touched only the caller's copy; a second read still gives the stored text.
    EXPECT_EQ(context.GetValue<SupportConfig>().url, "https://support");
    // A value is not a shared service.
    EXPECT_THROW(context.Get<SupportConfig>(), std::bad_any_cast);
}

// The constructor counts its runs; the counter is atomic because a faulty Instance could construct
// on several threads at once.
struct Counted : Singleton<Counted> {
    Counted() { ++made; }
    static inline std::atomic<int> made{0};
};

TEST(Singleton, ConcurrentFirstCallsShareOneInstance) {
    std::vector<std::thread> threads;
    // Sized before the threads start: each thread writes only its own slot, so the vector needs no
    // lock and is never reallocated.
    std::vector<Counted*> seen(8);
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &Counted::Instance(); });
    for (auto& t : threads)
        t.join();
    // The set folds equal pointers together, so size 1 means that all eight threads got the same
    // address.
    EXPECT_EQ(std::set<Counted*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(Counted::made.load(), 1);
}

} // namespace
} // namespace qel
