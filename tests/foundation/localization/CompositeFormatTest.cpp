/*
 * Checks the composite text formatter from both ends: single values rendered through one format
 * string, and whole patterns whose numbered items are filled from arguments. The value cases form
 * a parameterised table, so a new one needs only another row. The pattern tests cover alignment,
 * doubled braces, rejected syntax and the exact limit on output length, and the last one hands the
 * items to a custom formatter that overrides how they are rendered.
 */
#include "foundation/localization/CompositeFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace qel {
namespace {

// The field order matters because the table fills this aggregate by position. PrintTo has to stay
// in the same namespace, since gtest finds it by argument-dependent lookup.
struct NumberCase {
    FormatArg arg;
    const char* format;
    const char* expected;
};

// Readable, stable test names (the default prints the case's bytes).
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.arg.ToString() << " as " << c.format; }

class FormatNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumber, MatchesTheExpectedText) {
    EXPECT_EQ(GetParam().arg.ToString(GetParam().format), GetParam().expected);
}

// Some rows pin rules that are easy to lose. The double 1.005 lies slightly below its decimal
// spelling yet must give 1.01, so rounding has to follow the decimal digits. A half does not round
// to even: 2.5 gives 3 under F0. In "0,," each trailing comma divides by 1000, so 1500000 becomes
// 1.5 and then 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatNumber,
    ::testing::Values(
        // The download size texts: at most two decimals, no trailing zeros.
        NumberCase{1.5, "0.##", "1.5"}, NumberCase{10.0, "0.##", "10"}, NumberCase{0.0, "0.##", "0"},
        NumberCase{1.0, "0.##", "1"}, NumberCase{1.234, "0.##", "1.23"}, NumberCase{1.235, "0.##", "1.24"},
        NumberCase{1.005, "0.##", "1.01"}, NumberCase{0.999, "0.##", "1"}, NumberCase{0.004, "0.##", "0"},
        NumberCase{-0.004, "0.##", "0"}, NumberCase{-2.5, "0.##", "-2.5"}, NumberCase{0.5, "#.##", ".5"},
        NumberCase{1234567.891, "#,0.00", "1,234,567.89"}, NumberCase{7, "000", "007"},
        NumberCase{1500000, "0,,", "2"}, NumberCase{0.256, "0%", "26%"}, NumberCase{-3, "0;(0)", "(3)"},
        NumberCase{0, "0;(0);zero", "zero"}, NumberCase{5, "0 'pcs'", "5 pcs"},
        NumberCase{2.0f, "0.##", "2"}, NumberCase{0.1f, "0.##", "0.1"},
        // Standard formats.
        NumberCase{0.45f, "P0", "45%"}, NumberCase{1234.5, "N1", "1,234.5"}, NumberCase{2.5, "F0", "3"},
        NumberCase{42, "D5", "00042"}, NumberCase{-42, "D", "-42"}, NumberCase{255, "X4", "00FF"},
        NumberCase{-1, "x", "ffffffff"}, NumberCase{std::int64_t(3), "F2", "3.00"},
        // Plain texts.
        NumberCase{2.5, "", "2.5"}, NumberCase{1e21, "", "1E+21"}, NumberCase{std::uint64_t(18446744073709551615u), "", "18446744073709551615"},
        NumberCase{true, "", "True"}, NumberCase{"text", "0.##", "text"}, NumberCase{nullptr, "", ""}));

TEST(Format, FillsPlaceholdersInAnyOrderAndRepeats) {
    EXPECT_EQ(Format("{1} then {0} and {1}", "a", 2), "2 then a and 2");
    EXPECT_EQ(Format("{0:0.##}MB/{1:0.##}MB", 1.5, 10.0), "1.5MB/10MB");
    EXPECT_EQ(Format("[{0,4}|{0,-4}]", 7), "[   7|7   ]");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

TEST(Format, DoubledBracesAreLiteral) {
    EXPECT_EQ(Format("{{0}} is {0}", 5), "{0} is 5");
    EXPECT_EQ(Format("}}{{"), "}{");
}

TEST(Format, MalformedPatternsThrowFormatError) {
    // "{1}" fails because only argument 0 is passed, and "{ 0}" because the index must follow the
    // brace directly.
    for (const char* bad : {"{", "}", "{0", "{a}", "{1}", "{0:x{}", "{0,}", "{ 0}"})
        EXPECT_THROW(Format(bad, 1), FormatError) << bad;
}

// A pattern of 4 KB repeating "{0,1000000}" would build hundreds of megabytes.
std::string PaddedItems(std::size_t patternBytes) {
    std::string pattern;
    // Each item is 11 bytes, so 4096 bytes hold 372 items, which would ask for 372 million
    // characters.
    while (pattern.size() + 11 <= patternBytes)
        pattern += "{0,1000000}";
    return pattern;
}

TEST(Format, TextsBeyondTheLengthCapAreMalformed) {
    // The cap is 4194304, so half is 2097153 and the pattern "{0}{0}" comes to 4194306, two
    // characters too many.
    const std::string half(MAX_FORMATTED_LENGTH / 2 + 1, 'x');
    const struct {
        const char* what;
        std::string pattern;
        FormatArg arg;
    } tooLong[] = {
        {"4 KB of padded items", PaddedItems(4096), 1},
        {"padding past the cap", "{0,1000000}{0,1000000}{0,1000000}{0,1000000}" + std::string(194305, '.'), 1},
        {"argument text twice", "{0}{0}", half},
        {"literal text", std::string(MAX_FORMATTED_LENGTH + 1, 'a'), 1},
    };
    for (const auto& c : tooLong)
        EXPECT_THROW(Format(c.pattern, c.arg), FormatError) << c.what;

    // Up to the cap everything is filled.
    EXPECT_EQ(Format("{0,1000000}{0,1000000}{0,1000000}{0,1000000}" + std::string(194304, '.'), 1).size(),
              MAX_FORMATTED_LENGTH);
    EXPECT_EQ(Format("{0}{1}", half, std::string(MAX_FORMATTED_LENGTH - half.size(), 'y')).size(),
              MAX_FORMATTED_LENGTH);
}

class WordForms : public ICustomFormatter {
public:
    std::string Format(std::string_view format, const FormatArg& arg) const override {
        if (!arg.IsInt32() || format.empty())
            return arg.ToString(format);
        const auto semi = format.find(';');
        // Without a semicolon find returns npos, and npos + 1 wraps to 0, so both branches yield
        // the whole format.
        const std::string_view word = arg.AsInt32() == 1 ? format.substr(0, semi) : format.substr(semi + 1);
        return std::to_string(arg.AsInt32()) + " " + std::string(word);
    }
};

TEST(Format, CustomFormatterSeesEveryItemWithItsFormat) {
    WordForms forms;
    EXPECT_EQ(FormatWith(forms, "{0:hour;hours} and {1:hour;hours}", 1, 3), "1 hour and 3 hours");
    // Only exactly 32-bit integers take word forms; other values format the ordinary way.
    EXPECT_EQ(FormatWith(forms, "{0:0.#}", 2.25), "2.3");
    EXPECT_EQ(FormatWith(forms, "{0}", std::int64_t(4)), "4");
}

} // namespace
} // namespace qel
