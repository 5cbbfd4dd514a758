#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/GameItem.h"
#include "foundation/data/GameItemsCount.h"
#include "foundation/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qel {
namespace {

using Counts = std::map<std::string, int>;

TEST(GameItemsCountTest, HasEnoughReturnsOnlyPositiveDeficits)
{
    struct Case {
        const char* what;
        Counts holdings;
        Counts price;
        Counts missing;
    };
    const Case cases[] = {
        {"partly covered", {{"gold", 30}, {"gem", 5}, {"card", 2}}, {{"gold", 100}, {"gem", 5}}, {{"gold", 70}}},
        {"zero price", {}, {{"gold", 0}}, {}},
        {"negative price", {}, {{"gold", -3}}, {}},
        {"negative holding", {{"gold", -5}}, {{"gold", 10}}, {{"gold", 15}}},
        {"covered", {{"gold", 500}}, {{"gold", 100}}, {}},
        {"absent item", {}, {{"gem", 2}}, {{"gem", 2}}},
    };
    for (const Case& c : cases) {
        const GameItemsCount holdings(c.holdings);
        const GameItemsCount missing = holdings.HasEnough(c.price);
        EXPECT_EQ(missing.ToDictionary(), c.missing) << c.what;
        EXPECT_EQ(missing.IsZero(), c.missing.empty()) << c.what;
        EXPECT_EQ(holdings.HasEnough(GameItemsCount(c.price)).ToDictionary(), c.missing) << c.what;
        EXPECT_EQ(holdings.ToDictionary().size(), holdings.Entries().size() - static_cast<std::size_t>(std::count_if(
                      holdings.Entries().begin(), holdings.Entries().end(), [](const auto& e) { return e.second == 0; })))
            << "holdings are not changed";
    }
    const GameItemsCount huge(Counts{{"gold", -2'000'000'000}});
    EXPECT_EQ(huge.HasEnough(Counts{{"gold", 2'000'000'000}}).GetCount("gold"), INT32_MAX) << "no overflow";
}

TEST(GameItemsCountTest, ListFormRefusesRepeatedOrMissingIds)
{
    const std::vector<GameItemCount> price{{"gold", 100}, {"gem", 0}};
    const GameItemsCount fromList(price);
    EXPECT_EQ(fromList.GetCount("gem"), 0);
    EXPECT_EQ(fromList.Entries().size(), 2u) << "empty amounts with a distinct id are kept";
    EXPECT_EQ(GameItemsCount(Counts{{"gold", 10}}).HasEnough(std::span<const GameItemCount>(price)).ToDictionary(),
              (Counts{{"gold", 90}}));

    EXPECT_THROW(GameItemsCount(std::vector<GameItemCount>{{"gold", 1}, {"gold", 2}}), std::invalid_argument);
    EXPECT_THROW(GameItemsCount(std::vector<GameItemCount>{{"", 1}}), std::invalid_argument);
    const std::vector<GameItemCount> repeated{{"gem", 1}, {"gem", 1}};
    EXPECT_THROW(GameItemsCount().HasEnough(std::span<const GameItemCount>(repeated)), std::invalid_argument);
}

TEST(GameItemsCountTest, ZeroCountsTextAndCopies)
{
    GameItemsCount counts;
    EXPECT_TRUE(counts.IsZero());
    EXPECT_EQ(counts.GetCount("gold"), 0);
    EXPECT_TRUE(counts.Entries().empty()) << "GetCount adds nothing";
    counts.SetCount("gold", 0);
    EXPECT_TRUE(counts.IsZero());
    EXPECT_TRUE(counts.ToDictionary().empty());
    EXPECT_EQ(counts.ToString(), "(GameItemsCount Empty)");

    counts.SetCount("gem", 5);
    counts.SetCount("card", 2);
    counts.SetCount("gem", 7);
    EXPECT_EQ(counts.ToString(), "(GameItemsCount gem=7 card=2)");
    GameItemsCount copy = counts.Clone();
    copy.SetCount("gem", 1);
    EXPECT_EQ(counts.GetCount("gem"), 7);
    EXPECT_EQ(copy.Entries().size(), 3u) << "zero entries are cloned too";
    counts.Clear();
    EXPECT_TRUE(counts.Entries().empty());
}

TEST(GameItemCountTest, EmptinessAndLabels)
{
    auto gold = std::make_shared<GameItem>();
    gold->uniqueKind = "gold";
    gold->textIconName = "gold";
    auto plain = std::make_shared<GameItem>();
    plain->uniqueKind = "ticket";
    DataObjectDatabase::Setup({{"gold", gold}, {"ticket", plain}});

    EXPECT_FALSE(GameItemCount("gold", 0).Label().has_value()) << "even when the item exists";
    EXPECT_EQ(GameItemCount("unknown", 7).Label(), "7");
    EXPECT_EQ(GameItemCount("ticket", 3).Label(), "3");
    EXPECT_EQ(GameItemCount("gold", 5).Label(), "<sprite name=\"gold\">5");
    EXPECT_EQ(GameItemCount("gold", 5).GetItem<GameItem>(), gold.get());
    EXPECT_EQ(GameItemCount("nothing", 5).GetItem<GameItem>(), nullptr);
    DataObjectDatabase::Setup({});

    EXPECT_TRUE(GameItemCount::IsNullOrEmpty(static_cast<const GameItemCount*>(nullptr)));
    EXPECT_TRUE(GameItemCount::IsNullOrEmpty(static_cast<const std::vector<GameItemCount>*>(nullptr)));
    const std::vector<GameItemCount> empties{{"", 1}, {"gem", 0}};
    EXPECT_TRUE(GameItemCount::IsNullOrEmpty(&empties));
    const std::vector<GameItemCount> none;
    EXPECT_TRUE(GameItemCount::IsNullOrEmpty(&none));
    const std::vector<GameItemCount> one{{"gem", 1}};
    EXPECT_FALSE(GameItemCount::IsNullOrEmpty(&one));
}

TEST(GameItemCountTest, ReadsAndWritesByFieldName)
{
    const auto parsed = JsonRecord::Parse<GameItemCount>(R"({"itemId":"gem","count":4})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ItemId(), "gem");
    EXPECT_EQ(parsed->Count(), 4);
    EXPECT_EQ(JsonRecord::Serialize(*parsed), R"({"count":4,"itemId":"gem"})");
}

} // namespace
} // namespace qel
