/*
 * Covers turning an editable localization table into a baked one that is looked up by key and
 * language. The tests build tables in memory or load one through a supplied resource reader, call
 * Bake, and then query the result, where GetString returns a null pointer for a missing text. They
 * fix which value wins inside an entry, which fault is reported when several exist, and that
 * baking time stays bounded as languages multiply.
 */
#include "foundation/localization/LocalizationObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

namespace qel {
namespace {

using Value = LocalizationObject::Value;

// Within one entry a repeated language is no error; the later values are ignored. Entry a gives A
// for en, not A again, and Late is not used to fill the gap left by the first ru value.
TEST(LocalizationBakeTest, EachLanguageTakesAnEntrysFirstValueOfIt)
{
    LocalizationObject asset;
    asset.entries = {
        {"a", {{"en", "A", ""}, {"ru", "", ""}, {"en", "A again", ""}, {"ru", "Late", ""}}},
        {"b", {{"de", "B", ""}}},
        {"c", {}},
    };
    const auto baked = asset.Bake();
    EXPECT_EQ(*baked->GetString("a", "en"), "A");
    EXPECT_EQ(baked->GetString("a", "ru"), nullptr) << "an empty first value leaves the key out";
    EXPECT_EQ(*baked->GetString("b", "de"), "B");
    EXPECT_EQ(baked->GetString("b", "en"), nullptr);
    EXPECT_EQ(baked->GetString("c", "en"), nullptr);
}

// In the first case x repeats in ru before y repeats in de, yet y is reported, because de sorts
// before ru. A missing key outranks a repeat that stands earlier in the table.
TEST(LocalizationBakeTest, BadTablesFailWithTheFirstFaultByLanguageCode)
{
    const struct {
        const char* what;
        std::vector<LocalizationObject::Entry> entries;
        const char* error;
    } cases[] = {
        {"repeats in two languages",
         {{"x", {{"ru", "1", ""}}}, {"x", {{"ru", "2", ""}}}, {"y", {{"de", "1", ""}}}, {"y", {{"de", "2", ""}}},
          {"z", {{"de", "1", ""}}}, {"z", {{"de", "2", ""}}}},
         "localization key y repeats in de"},
        {"an empty text does not repeat", {{"x", {{"en", "1", ""}}}, {"x", {{"en", "", ""}}}}, nullptr},
        {"entry without key after a repeat",
         {{"x", {{"en", "1", ""}}}, {"x", {{"en", "2", ""}}}, {"", {{"en", "3", ""}}}},
         "localization entry without key"},
        {"value without language", {{"x", {{"en", "1", ""}}}, {"y", {{"", "2", ""}}}},
         "localization value without language in y"},
    };
    for (const auto& c : cases) {
        LocalizationObject asset;
        asset.entries = c.entries;
        if (!c.error) {
            EXPECT_NO_THROW(asset.Bake()) << c.what;
            continue;
        }
        try {
            asset.Bake();
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.error) << c.what;
        }
    }
}

// A table from outside may name a language in every entry; baking it costs one pass.
TEST(LocalizationBakeTest, TheBuiltInTableIsReadFromTheResourcesWhenItIsThere)
{
    std::string asked;
    const auto table = LocalizationObject::LoadFromResources([&](std::string_view path) -> std::optional<std::string> {
        asked = std::string(path);
        return R"({"entries": [{"key": "ERR::ServerMaintenance", "values": [{"lang": "en", "value": "Down", "updated": ""}]}]})";
    });
    EXPECT_EQ(asked, "Localization.json");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(*table->Bake()->GetString("ERR::ServerMaintenance", "en"), "Down");

    EXPECT_FALSE(LocalizationObject::LoadFromResources([](std::string_view) { return std::nullopt; }))
        << "a build without it";
    EXPECT_FALSE(LocalizationObject::LoadFromResources(
        [](std::string_view) -> std::optional<std::string> { return "{\"entries\": 5}"; }))
        << "an unreadable one counts as none";
}

TEST(LocalizationBakeTest, LargeTableWithManyLanguagesBakesQuickly)
{
    constexpr int count = 20000; // about 1 MB as an asset record
    JsonLocalization table;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // Each entry brings a language of its own besides en, which makes 20001 languages.
        // Visiting all 20000 entries once per language would take about 400 million steps.
        table.entries.push_back({"k" + n, {{"l" + n, "v" + n, 0}, {"en", "e" + n, 0}}});
    }
    const auto started = std::chrono::steady_clock::now();
    const auto baked = table.Bake();
    const auto took = std::chrono::steady_clock::now() - started;
    // A bake language by language takes minutes here; one pass takes a fraction of a second.
    EXPECT_LT(took, std::chrono::seconds(5));
    for (int i = 0; i < count; i += 997) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(*baked->GetString("k" + n, "l" + n), "v" + n);
        EXPECT_EQ(*baked->GetString("k" + n, "en"), "e" + n);
        // The neighbouring language does exist in the table, but only under the next key, so a
        // text found here would mean that entries got mixed up.
        EXPECT_EQ(baked->GetString("k" + n, "l" + std::to_string(i + 1)), nullptr);
    }
}

} // namespace
} // namespace qel
