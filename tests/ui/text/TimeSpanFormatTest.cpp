/*
 * Checks the text TimeSpanFormat makes from a duration, mostly against the authored English and
 * Russian tables. The tables go once into the shared LocalizationService, whose current language
 * is global state, so the tests that need another language select it and TearDown puts "en" back.
 * Stock formats are compared case by case, and the last test builds a format from its own limits
 * and functions.
 */
#include "ui/text/TimeSpanFormat.h"

#include "foundation/localization/Database.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/TextLocalizationReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace qel::test {
namespace {

using namespace std::chrono_literals;
using TimeSpan = TimeSpanFormat::TimeSpan;

// The authored "en" and "ru" tables of data/, added once to the shared service.
void LoadAuthoredTables()
{
    // The static initialiser runs on the first call alone, so the SetUp of later tests does not
    // add a second database.
    static const bool loaded = [] {
        Database::Table table;
        for (const char* lang : {"en", "ru"}) {
            std::ifstream in(std::string(QEL_SOURCE_DIR) + "/data/game_data/localization/" + lang + ".txt");
            std::stringstream text;
            text << in.rdbuf();
            const std::string content = text.str();
            // The reader works from a named string that stays alive until all entries are copied
            // into the table.
            TextLocalizationReader reader(content);
            for (auto& entry : reader.ReadAll())
                table[lang][entry.Key] = entry.Value;
        }
        LocalizationService::Instance().Add(std::make_unique<Database>(std::move(table)));
        return true;
    }();
    (void)loaded;
}

class TimeSpanFormatTest : public ::testing::Test {
protected:
    void SetUp() override { LoadAuthoredTables(); }
    // The service outlives each test, and a test that builds a format without choosing a language
    // expects English.
    void TearDown() override { LocalizationService::Instance().SetLanguage("en"); }
    static TimeSpan Span(std::chrono::seconds s) { return std::chrono::duration_cast<TimeSpan>(s); }
};

TEST_F(TimeSpanFormatTest, StockFormatsInBothLanguages)
{
    struct Case {
        const char* lang;
        TimeSpanFormat::FormatType type;
        std::chrono::seconds span;
        const char* expected;
    };
    using T = TimeSpanFormat::FormatType;
    // Below one hour the text is minutes and seconds, and negative spans give "00:00". Hours and
    // minutes hold until 25 hours: 24h 59min 59s is still "24 hours 59 minutes", while 25h becomes
    // "1 day 1 hour". Smaller units are cut, not rounded, so 50h 1min gives "2 days 2 hours". The
    // Russian rows cover the plural forms: 1 and 21 share one, 2, 3 and 22 another, 5 and 11 a
    // third.
    const Case cases[] = {
        {"en", T::Default, 0s, "00:00"},
        {"en", T::Default, 7min + 5s, "07:05"},
        {"en", T::Default, 59min + 59s, "59:59"},
        {"en", T::Default, -5s, "00:00"},
        {"en", T::Default, -3h, "00:00"},
        {"en", T::Default, 1h, "1 hour 0 minutes"},
        {"en", T::Default, 24h + 59min + 59s, "24 hours 59 minutes"},
        {"en", T::Default, 25h, "1 day 1 hour"},
        {"en", T::Default, 50h + 1min, "2 days 2 hours"},
        {"en", T::Compact, 59min, "59:00"},
        {"en", T::Compact, 2h + 5min, "2h 5m"},
        {"en", T::Compact, 24h + 59min, "24h 59m"},
        {"en", T::Compact, 76h, "3d 4h"},
        {"ru", T::Default, 1h + 1min, "1 час 1 минута"},
        {"ru", T::Default, 2h + 21min, "2 часа 21 минута"},
        {"ru", T::Default, 5h + 11min, "5 часов 11 минут"},
        {"ru", T::Default, 22h + 3min, "22 часа 3 минуты"},
        {"ru", T::Default, 25h, "1 день 1 час"},
        {"ru", T::Default, 21 * 24h + 2h, "21 день 2 часа"},
        {"ru", T::Default, 5 * 24h + 5h, "5 дней 5 часов"},
        {"ru", T::Compact, 2h + 5min, "2 ч 5 мин"},
        {"ru", T::Compact, 30h, "1 д 6 ч"},
    };
    for (const Case& c : cases) {
        LocalizationService::Instance().SetLanguage(c.lang);
        EXPECT_EQ(TimeSpanFormat::ForType(c.type).Format(Span(c.span)), c.expected)
            << c.lang << " " << static_cast<int>(c.type) << " " << c.span.count() << " s";
    }
}

TEST_F(TimeSpanFormatTest, DefaultKeepsItsLanguageAndCompactFollowsAChange)
{
    // Both are made under "en". Default keeps the texts it had when made, while Compact looks them
    // up at each Format.
    const TimeSpanFormat standard = TimeSpanFormat::Default();
    const TimeSpanFormat compact = TimeSpanFormat::Compact();
    LocalizationService::Instance().SetLanguage("ru");
    EXPECT_EQ(standard.Format(Span(2h)), "2 hours 0 minutes");
    EXPECT_EQ(compact.Format(Span(2h)), "2 ч 0 мин");
    // The value 7 gives the Default wording, in Russian because this format is made after the
    // change.
    EXPECT_EQ(TimeSpanFormat::ForType(static_cast<TimeSpanFormat::FormatType>(7)).Format(Span(2h)), "2 часа 0 минут");
}

TEST_F(TimeSpanFormatTest, AMissingTextLeavesItsRangeEmpty)
{
    // No table is loaded for "xx". The form below one hour needs no text and still works; the
    // longer ranges give an empty string.
    LocalizationService::Instance().SetLanguage("xx");
    const TimeSpanFormat standard = TimeSpanFormat::Default();
    EXPECT_EQ(standard.Format(Span(3min)), "03:00");
    EXPECT_EQ(standard.Format(Span(3h)), "");
    EXPECT_EQ(standard.Format(Span(30h)), "");
}

TEST_F(TimeSpanFormatTest, CustomVariantsAreTriedInOrderBelowTheirLimit)
{
    // A limit is exclusive: 9 s is below 10 s, 10 s falls to the second variant, and 60 s passes
    // both and reaches the fallback.
    const TimeSpanFormat format({{Span(10s), [](TimeSpan) { return std::string("soon"); }},
                                 {Span(60s), [](TimeSpan) { return std::string("minute"); }}},
                                [](TimeSpan) { return std::string("later"); });
    EXPECT_EQ(format.Format(Span(9s)), "soon");
    EXPECT_EQ(format.Format(Span(10s)), "minute");
    EXPECT_EQ(format.Format(Span(60s)), "later");
}

} // namespace
} // namespace qel::test
