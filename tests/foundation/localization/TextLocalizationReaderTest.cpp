/*
 * Tests the reader of a line-based translation format: a header line starting with an exclamation
 * mark, then titles starting with a hash, each followed by its tab-led text lines. The constructor
 * parses the header and throws if it cannot; after that, entries are pulled one at a time with
 * Read or all together with ReadAll. Bad lines after the header do not throw but are skipped and
 * recorded as problems, up to a fixed number.
 */
#include "foundation/localization/TextLocalizationReader.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using Entries = std::vector<TextLocalizationReader::Entry>;

Entries ReadAll(std::string_view text)
{
    TextLocalizationReader reader(text);
    return reader.ReadAll();
}

TEST(TextLocalizationReaderTest, HeaderNamesLanguageAndVersion)
{
    TextLocalizationReader reader("!lang=\"ru\" version=\"7\" other=\"x\" lang=\"en\"");
    EXPECT_EQ(reader.Lang(), "en") << "a repeated attribute keeps its last value";
    EXPECT_EQ(reader.Version(), "7");
    EXPECT_FALSE(reader.Read().has_value());

    // The exclamation mark alone is a complete header; both attributes are optional and then have
    // no value.
    TextLocalizationReader bare("!");
    EXPECT_FALSE(bare.Lang().has_value());
    EXPECT_FALSE(bare.Version().has_value());
}

TEST(TextLocalizationReaderTest, MissingOrBadHeaderCannotBeRead)
{
    // A text with nothing in it gets the EOF error. Any other must have the exclamation mark as
    // its very first character, so a leading line break or space is already fatal.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "Unexpected EOF"},
        {"\n!lang=\"en\"", "Header parsing failed"},
        {"#key=\"a\"\n\tb", "Header parsing failed"},
        {" !lang=\"en\"", "Header parsing failed"},
    };
    for (const auto& c : cases) {
        try {
            TextLocalizationReader reader(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const TextLocalizationReader::FormatError& error) {
            EXPECT_STREQ(error.what(), c.error) << c.text;
        }
    }
}

TEST(TextLocalizationReaderTest, EntriesTakeTheirTabLedLines)
{
    // The input mixes CRLF, lone CR and LF, and each of the three ends a line.
    const Entries entries = ReadAll("!lang=\"en\"\r\n"
                                    "#key=\"Multi\" updated=\"2024-05-01\"\r\n"
                                    "\ta\r"
                                    "\t\n"
                                    "\tc\n"
                                    "not a title\n"
                                    "#key=\"Empty\"\n"
                                    "#key=\"a = b # c\"\n"
                                    "\tkept\n"
                                    "#key=\"first\" key=\"second\"\n"
                                    "\tx\n"
                                    "#key=\"Gap\"\n"
                                    "\n"
                                    "\tskipped\n"
                                    "  #key=\"Indented\"\n"
                                    "\tskipped too\n"
                                    "#key=\"\" other=\"1\"\n"
                                    "\tno key\n"
                                    "#updated=\"x\"\n"
                                    "#key=\"Last\"\n"
                                    "\tend without newline");
    // The indented title, the one with an empty key and the one with only updated produce no
    // entry, and a text line under them is dropped too.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].Key, "Multi");
    // A line holding just a tab counts as an empty text line, so three lines are joined here, with
    // a newline between them and none at the end.
    EXPECT_EQ(entries[0].Value, "a\n\nc");
    EXPECT_EQ(entries[0].Updated, "2024-05-01");
    EXPECT_EQ(entries[1].Key, "Empty");
    EXPECT_EQ(entries[1].Value, "");
    EXPECT_FALSE(entries[1].Updated.has_value());
    EXPECT_EQ(entries[2].Key, "a = b # c");
    EXPECT_EQ(entries[2].Value, "kept");
    EXPECT_EQ(entries[3].Key, "second");
    EXPECT_EQ(entries[4].Key, "Gap");
    EXPECT_EQ(entries[4].Value, "") << "a blank line ends the text";
    EXPECT_EQ(entries[5].Key, "Last");
    EXPECT_EQ(entries[5].Value, "end without newline");
}

TEST(TextLocalizationReaderTest, AttributesAreNameEqualsQuotedValue)
{
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(TextLocalizationReader::ReadAttributes("#key=\"v\""), (Attributes{{"key", "v"}}));
    // The space between pairs is optional, so tail is found straight after the closing quote,
    // while y is dropped for lack of quotes.
    EXPECT_EQ(TextLocalizationReader::ReadAttributes("#junk key=\"v\"tail=\"w\"  x=\"\" y=z"),
              (Attributes{{"key", "v"}, {"tail", "w"}}));
    EXPECT_EQ(TextLocalizationReader::ReadAttributes("k=\"from the first char\""), Attributes{})
        << "the search starts at the second character";
    EXPECT_EQ(TextLocalizationReader::ReadAttributes("#a=\"unterminated"), Attributes{});
}

TEST(TextLocalizationReaderTest, ProblemsOfAHugeTableAreCountedNotAllKept)
{
    // Two bytes a bad line: a list of every problem would cost about fifty times the text.
    constexpr std::size_t badLines = 200000;
    std::string text = "!lang=\"en\"\n#key=\"Kept\"\n\tvalue\n";
    for (std::size_t i = 0; i < badLines; ++i)
        text += "x\n";
    TextLocalizationReader reader(text);
    const Entries entries = reader.ReadAll();
    ASSERT_EQ(entries.size(), 1u);
    const std::vector<std::string>& problems = reader.Problems();
    // The extra element is one closing summary that counts the problems left out.
    ASSERT_EQ(problems.size(), TextLocalizationReader::MAX_PROBLEMS + 1);
    EXPECT_EQ(problems.front(), "line 4: \"x\" is neither a title (#key=\"...\") nor a text line (starting with a tab)");
    EXPECT_EQ(problems.back(), "and " + std::to_string(badLines - TextLocalizationReader::MAX_PROBLEMS) +
                                   " more problems up to line " + std::to_string(badLines + 3));
}

} // namespace
} // namespace qel
