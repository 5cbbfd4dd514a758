// The client's copy of the inventory against the real test backend: the whole load, the merge
// of the updates any reply carries, the reload on a new sign-in, and the questions the rest of
// the client asks it.

#include "economy/inventory/ServerInventoryContext.h"

#include "economy/inventory/InventoryLoadedEvent.h"
#include "economy/support/ClientBackendSession.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "net/mainserver/AuthenticationEvents.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace std::chrono;

class ServerInventoryContextTest : public test::ClientBackendSession {
protected:
    void SetUp() override
    {
        ClientBackendSession::SetUp();
        registry.bus->Subscribe<InventoryLoadedEvent>(
            MessageHandler<InventoryLoadedEvent>::Keyed(this, "loaded", [this](const InventoryLoadedEvent&) { ++loaded; }));
        server->OnResponse.Subscribe([this](const std::string&) { ++replies; });
    }
    void TearDown() override
    {
        inventory.reset();
        ClientBackendSession::TearDown();
    }

    void SetItems(const std::string& items) { Control("inventory", {{"items", items}}); }
    void Start()
    {
        inventory = std::make_unique<ServerInventoryContext>(server);
        ASSERT_TRUE(Pump([&] { return inventory->Ready(); }));
    }
    // Any call at all: its reply carries what was injected.
    void AnyCall()
    {
        const int before = replies;
        server->AddRequest({{"method", "shop.getOffers"}}, nullptr, nullptr);
        ASSERT_TRUE(Pump([&] { return replies > before; }));
    }
    void Inject(const std::string& updates)
    {
        Control("inject", {{"inventory_update", updates}});
        AnyCall();
    }

    std::unique_ptr<ServerInventoryContext> inventory;
    int loaded = 0;
    int replies = 0;
};

TEST_F(ServerInventoryContextTest, AWholeLoadReplacesCountsAndDatesAndIsAnnounced)
{
    SetItems(R"([{"k":"gold","c":500,"acquired_timestamp":86400},{"k":"c01_shield_maiden","c":2,"acquired_timestamp":0}])");
    Start();
    EXPECT_EQ(Methods("user."), std::vector<std::string>{"user.get_inventory"});
    EXPECT_EQ(inventory->GetCount("gold"), 500);
    EXPECT_EQ(inventory->GetCount(*DataObjectDatabase::GetItem<DataObject>("c01_shield_maiden")), 2);
    EXPECT_EQ(inventory->GetCount("gems"), 0);
    EXPECT_EQ(inventory->GetAcquiredDate("gold"), sys_days(1970y / January / 2) + 0s);
    EXPECT_FALSE(inventory->GetAcquiredDate("c01_shield_maiden"));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(inventory->ToDictionary(), (std::map<std::string, int>{{"c01_shield_maiden", 2}, {"gold", 500}}));
}

TEST_F(ServerInventoryContextTest, UpdatesInAnyReplyAreMergedEntryByEntryWithoutAnAnnouncement)
{
    SetItems(R"([{"k":"gold","c":5,"acquired_timestamp":0},{"k":"gems","c":3,"acquired_timestamp":0}])");
    Start();
    struct Case {
        const char* update;
        std::map<std::string, int> after;
        std::vector<std::pair<std::string, std::optional<sys_seconds>>> dates;
    };
    const Case cases[] = {
        // A 0 for an unknown id adds nothing.
        {R"([{"k":"av_knight","c":0,"acquired_timestamp":0}])", {{"gems", 3}, {"gold", 5}}, {{"av_knight", std::nullopt}}},
        // A 0 for a known id keeps the id at 0: it leaves the dictionary.
        {R"([{"k":"gold","c":0,"acquired_timestamp":0}])", {{"gems", 3}}, {}},
        // Entries in order: the later one wins; a date is added with the count.
        {R"([{"k":"gems","c":9,"acquired_timestamp":0},{"k":"gems","c":4,"acquired_timestamp":3600}])",
         {{"gems", 4}},
         {{"gems", sys_seconds(3600s)}}},
        // A date alone overwrites the earlier one.
        {R"([{"k":"gems","c":4,"acquired_timestamp":7200}])", {{"gems", 4}}, {{"gems", sys_seconds(7200s)}}},
        // An empty or unreadable update changes nothing.
        {R"([])", {{"gems", 4}}, {}},
        {R"([{"k":"gems","c":"many"}])", {{"gems", 4}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update);
        Inject(c.update);
        EXPECT_EQ(inventory->ToDictionary(), c.after);
        for (const auto& [id, date] : c.dates)
            EXPECT_EQ(inventory->GetAcquiredDate(id), date);
    }
    EXPECT_EQ(inventory->GetCount("gold"), 0);
    EXPECT_EQ(loaded, 1) << "merges are not announced";
    EXPECT_TRUE(inventory->Ready());
}

TEST_F(ServerInventoryContextTest, AWholeLoadForgetsTheDatesOfEarlierUpdates)
{
    SetItems(R"([{"k":"gold","c":5,"acquired_timestamp":0}])");
    Start();
    Inject(R"([{"k":"gold","c":6,"acquired_timestamp":1000}])");
    ASSERT_TRUE(inventory->GetAcquiredDate("gold"));
    inventory->Reload();
    ASSERT_TRUE(Pump([&] { return inventory->Ready(); }));
    EXPECT_FALSE(inventory->GetAcquiredDate("gold"));
    EXPECT_EQ(inventory->GetCount("gold"), 5);
    EXPECT_EQ(loaded, 2);
}

TEST_F(ServerInventoryContextTest, ANewSignInEmptiesTheCountsUntilTheNewInventoryArrives)
{
    SetItems(R"([{"k":"gold","c":5,"acquired_timestamp":0}])");
    Start();
    SetItems(R"([{"k":"gold","c":70,"acquired_timestamp":0}])");
    registry.bus->Send(AuthenticationUpdateEvent{});
    EXPECT_FALSE(inventory->Ready());
    EXPECT_EQ(inventory->GetCount("gold"), 0);
    EXPECT_TRUE(inventory->ToDictionary().empty());
    ASSERT_TRUE(Pump([&] { return inventory->Ready(); }));
    EXPECT_EQ(inventory->GetCount("gold"), 70);
    EXPECT_EQ(Methods("user."), (std::vector<std::string>{"user.get_inventory", "user.get_inventory"}));
}

TEST_F(ServerInventoryContextTest, OnlyTheReplyToTheLatestLoadIsStored)
{
    SetItems(R"([{"k":"gold","c":5,"acquired_timestamp":0}])");
    inventory = std::make_unique<ServerInventoryContext>(server);
    registry.bus->Send(AuthenticationUpdateEvent{}); // a second load before the first answer
    // The first reply (the earlier identity's) arrives first and is not taken.
    ASSERT_TRUE(Pump([&] { return replies >= 2; }));
    EXPECT_FALSE(inventory->Ready());
    EXPECT_EQ(inventory->GetCount("gold"), 0);
    ASSERT_TRUE(Pump([&] { return inventory->Ready(); }));
    EXPECT_EQ(inventory->GetCount("gold"), 5);
    EXPECT_EQ(loaded, 1);
}

TEST_F(ServerInventoryContextTest, AFailedLoadLeavesTheInventoryEmptyAndNotReady)
{
    SetItems(R"([{"k":"gold","c":5,"acquired_timestamp":0}])");
    test::Script(backend, "method=user.get_inventory&errorId=4400");
    inventory = std::make_unique<ServerInventoryContext>(server);
    ASSERT_TRUE(Pump([&] { return server->CompletedRequestCount() >= 2; })); // sign-in, the load
    AnyCall();
    EXPECT_FALSE(inventory->Ready());
    EXPECT_EQ(inventory->GetCount("gold"), 0);
    EXPECT_EQ(loaded, 0);
}

TEST_F(ServerInventoryContextTest, NegativeCountsFromTheBackendAreLeftOut)
{
    // A broken reply must not make a price look dearer than it is, in a load or a merge.
    SetItems(R"([{"k":"gold","c":-5,"acquired_timestamp":86400},{"k":"gems","c":3,"acquired_timestamp":0}])");
    Start();
    EXPECT_EQ(inventory->GetCount("gold"), 0);
    EXPECT_FALSE(inventory->GetAcquiredDate("gold"));
    const GameItemCount price[] = {{"gold", 30}};
    EXPECT_EQ(inventory->HasEnough(price).GetCount("gold"), 30);
    Inject(R"([{"k":"gems","c":-1,"acquired_timestamp":0},{"k":"gold","c":10,"acquired_timestamp":0}])");
    EXPECT_EQ(inventory->ToDictionary(), (std::map<std::string, int>{{"gems", 3}, {"gold", 10}}));
}

TEST_F(ServerInventoryContextTest, HasEnoughListsWhatIsMissingInThePriceOrder)
{
    SetItems(R"([{"k":"gold","c":30,"acquired_timestamp":0},{"k":"gems","c":10,"acquired_timestamp":0}])");
    Start();
    struct Case {
        std::vector<GameItemCount> price;
        std::vector<std::pair<std::string, int>> missing;
    };
    const Case cases[] = {
        {{{"gold", 100}}, {{"gold", 70}}},
        {{{"gold", 30}, {"gems", 10}}, {}},
        {{{"gems", 11}, {"av_knight", 1}, {"gold", 1}}, {{"gems", 1}, {"av_knight", 1}}},
        // One id listed twice asks for both amounts.
        {{{"gold", 20}, {"gold", 20}}, {{"gold", 10}}},
        // Amounts that add up past the count's range are not taken for a small price.
        {{{"gold", INT32_MAX}, {"gold", INT32_MAX}}, {{"gold", INT32_MAX - 30}}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inventory->HasEnough(c.price).Entries(), c.missing);
    GameItemsCount wanted;
    wanted.SetCount("gems", 25);
    EXPECT_EQ(inventory->HasEnough(wanted).Entries(), (std::vector<std::pair<std::string, int>>{{"gems", 15}}));
}

} // namespace
} // namespace qel
