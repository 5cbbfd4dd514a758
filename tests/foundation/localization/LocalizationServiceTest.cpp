/*
 * Exercises the path from stored translations to finished text: tables are stacked in a service, a
 * key is looked up in the current language, and the pattern found is filled with arguments. It
 * also checks baking the editable tables, reading and writing them as JSON, and the two sets of
 * plural rules with their selection by language code. Two tests create a service of their own,
 * while the pattern test goes through the shared instance, because the static helpers take no
 * service argument.
 */
#include "foundation/localization/Database.h"
#include "foundation/localization/DefaultPluralProvider.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizationObject.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/LocalizationUtility.h"
#include "foundation/localization/RarityLocalization.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

std::unique_ptr<Database> Table(std::string lang, std::map<std::string, std::string, std::less<>> texts)
{
    Database::Table table;
    table.emplace(std::move(lang), std::move(texts));
    return std::make_unique<Database>(std::move(table));
}

TEST(LocalizationServiceTest, NewestTableWithANonEmptyTextWins)
{
    LocalizationService service;
    service.Add(Table("en", {{"Menu.Play", "Play A"}, {"Menu.Only", "Only A"}, {"Menu.Blank", "A"}}));
    service.Add(Table("en", {{"Menu.Play", "Play B"}, {"Menu.Blank", ""}}));
    EXPECT_EQ(service.GetValue("Menu.Play"), "Play B");
    EXPECT_EQ(service.GetValue("Menu.Only"), "Only A");
    // Newer tables hide older ones key by key, not as a whole: the blank text added second lets
    // the older A show through.
    EXPECT_EQ(service.GetValue("Menu.Blank"), "A");
    EXPECT_EQ(service.GetValue("Menu.Missing"), "");

    service.SetLanguage("de");
    EXPECT_EQ(service.GetValue("Menu.Play"), "") << "no fallback to another language";
}

TEST(LocalizationServiceTest, BakedAssetLeavesOutEmptyTexts)
{
    LocalizationObject asset;
    asset.SetString("Menu.Play", "en", "Play", "2024-01-01 00:00:00Z");
    asset.SetString("Menu.Play", "ru", "");
    asset.SetString("Menu.Quit", "ru", "Выход");
    auto baked = asset.Bake();
    EXPECT_EQ(*baked->GetString("Menu.Play", "en"), "Play");
    EXPECT_EQ(baked->GetString("Menu.Play", "ru"), nullptr);
    EXPECT_EQ(*baked->GetString("Menu.Quit", "ru"), "Выход");

    // The copy leaves asset intact. A second Menu.Play entry with an en text makes the key repeat
    // in that language, which Bake rejects.
    LocalizationObject twice = asset;
    twice.entries.push_back({"Menu.Play", {{"en", "Again", ""}}});
    EXPECT_THROW(twice.Bake(), std::invalid_argument);

    JsonLocalization json(R"({"entries":[{"key":"b","data":[{"lang":"en","value":"B","time":1}]},
                                         {"key":"a","data":[{"lang":"en","value":"A"}]}]})");
    EXPECT_EQ(*json.Bake()->GetString("a", "en"), "A");
    const std::string written = json.ToJson();
    EXPECT_LT(written.find("\"a\""), written.find("\"b\"")) << "entries are sorted by key";
}

TEST(LocalizationServiceTest, LocalizedPatternsAreFilledWithArguments)
{
    // This instance is shared by the whole process, so the language and the table set here outlive
    // the test.
    LocalizationService& service = LocalizationService::Instance();
    service.SetLanguage("en");
    std::string huge;
    // The loop ends at 373 items of 11 bytes, 4103 in all, which would expand to 373 million
    // characters.
    while (huge.size() < 4096)
        huge += "{0,1000000}";
    service.Add(Table("en", {{"Test.Cards", "{0} cards, {{literal}} {1}"}, {"Test.Bad", "{0"}, {"Test.Huge", huge}}));
    EXPECT_EQ(LocalizationUtility::LocalizeKey("Test.Cards", 3, "left"), "3 cards, {literal} left");
    EXPECT_EQ(LocalizationUtility::LocalizeKey("Test.NoSuchKey", 3), "");
    EXPECT_EQ(LocalizationUtility::LocalizeKey("Test.Bad", 3), "{0") << "a bad translation shows unfilled";
    EXPECT_EQ(LocalizationUtility::LocalizeKey("Test.Huge", 3), huge) << "so does one that grows too long";

    LString plain("Default");
    EXPECT_EQ(plain.LocalizeKey(), "Default");
    LString keyed("Default");
    // Once a key is assigned, the default text is no longer a fallback: a key that is not found
    // does not give Default.
    keyed.AssignKey("Test.NoSuchKey");
    EXPECT_EQ(keyed.LocalizeKey(), "");
    EXPECT_EQ(keyed.ToString(), "(LString v=Default key=Test.NoSuchKey)");
    EXPECT_EQ(RarityLocalization::LocalizeRarity(ItemRarity::Any), "");
}

// Russian takes the first form when a number ends in 1 but not 11, the second when it ends in 2 to
// 4 but not 12 to 14, and the third otherwise: 21 gives A, 22 gives B, 111 gives C. When fewer
// forms are given than the rule asks for, the last one serves, so 5 with A;B gives B. English uses
// the first form for exactly 1, hence "-1 hours".
TEST(PluralProviderTest, FormsFollowTheLanguageRules)
{
    const DefaultPluralProvider english("{0} {1}");
    const RuPluralProvider russian("{0} {1}");
    const struct {
        const ICustomFormatter& provider;
        const char* forms;
        int n;
        const char* expected;
    } cases[] = {
        {english, "hour;hours", 1, "1 hour"},   {english, "hour;hours", 0, "0 hours"},
        {english, "hour;hours", 2, "2 hours"},  {english, "hour;hours", -1, "-1 hours"},
        {english, "a;b;c", 5, "5 b"},           {english, "only", 7, "7 only"},
        {russian, "A;B;C", 1, "1 A"},           {russian, "A;B;C", 21, "21 A"},
        {russian, "A;B;C", 101, "101 A"},       {russian, "A;B;C", 2, "2 B"},
        {russian, "A;B;C", 3, "3 B"},           {russian, "A;B;C", 4, "4 B"},
        {russian, "A;B;C", 22, "22 B"},         {russian, "A;B;C", 104, "104 B"},
        {russian, "A;B;C", 0, "0 C"},           {russian, "A;B;C", 5, "5 C"},
        {russian, "A;B;C", 11, "11 C"},         {russian, "A;B;C", 12, "12 C"},
        {russian, "A;B;C", 14, "14 C"},         {russian, "A;B;C", 111, "111 C"},
        {russian, "A;B;C", 112, "112 C"},       {russian, "A;B;C", -1, "-1 C"},
        {russian, "A;B", 1, "1 A"},             {russian, "A;B", 2, "2 B"},
        {russian, "A;B", 5, "5 B"},             {russian, "A;B", 21, "21 B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.provider.Format(c.forms, FormatArg(c.n)), c.expected) << c.forms << " " << c.n;

    // Anything but a 32-bit integer with word forms is formatted the ordinary way.
    EXPECT_EQ(FormatWith(english, "{0}", 5), "5");
    EXPECT_EQ(FormatWith(english, "{0:hour;hours}", "text"), "text");
    // A 64-bit number reads the word list as a custom numeric format of literal sections.
    EXPECT_EQ(FormatWith(english, "{0:hour;hours}", std::int64_t{2}), "hour");
    EXPECT_EQ(FormatWith(russian, "Wait {0:A;B;C}", 3), "Wait 3 B");
}

TEST(PluralProviderTest, OnlyExactlyRuSelectsTheRussianRules)
{
    LocalizationService service;
    // The number 5 tells the rules apart: Russian picks the third form, the default rules the
    // second.
    const struct {
        const char* lang;
        const char* expected;
    } cases[] = {{"ru", "5 C"}, {"ru-RU", "5 B"}, {"RU", "5 B"}, {"en", "5 B"}};
    for (const auto& c : cases) {
        service.SetLanguage(c.lang);
        EXPECT_EQ(service.GetPluralFormat("{0} {1}")->Format("A;B;C", FormatArg(5)), c.expected) << c.lang;
    }
}

} // namespace
} // namespace qel
