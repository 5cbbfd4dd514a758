#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// Reads one localization table in the line format:
//   !lang="en" version="3"
//   #key="Menu.Play" updated="2024-05-01"
//   <TAB>first line of the text
//   <TAB>second line
// The header is read by the constructor, which throws FormatError ("Unexpected EOF",
// "Header parsing failed") when the text has no usable header.
class TextLocalizationReader {
public:
    struct FormatError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    struct Entry {
        std::string Key;
        std::string Value;
        std::optional<std::string> Updated;
    };

    // The reader keeps a view of `text`: the caller keeps the text alive while reading.
    explicit TextLocalizationReader(std::string_view text);

    const std::optional<std::string>& Lang() const { return _lang; }
    const std::optional<std::string>& Version() const { return _version; }

    // The lines read so far that the format passes over although they look like a mistake,
    // each as "line N: what" (N from 1): a title without a key (a misspelled "#key=", an empty
    // key), a title with an unclosed quote, a line that is neither a title nor a text line.
    // Reading goes on past them; a checking tool refuses the table. Only the first
    // MAX_PROBLEMS are kept, then one last line counts the rest, so a table of any size costs
    // a bounded list.
    static constexpr std::size_t MAX_PROBLEMS = 100;
    const std::vector<std::string>& Problems() const { return _problems; }

    // The next entry, none at the end of the input.
    std::optional<Entry> Read();
    std::vector<Entry> ReadAll();

    // name="value" pairs of a line from its second character on (exposed for tests).
    static std::vector<std::pair<std::string, std::string>> ReadAttributes(std::string_view line);

private:
    std::optional<std::string_view> NextLine();
    void Problem(std::string what);
    void CheckTitle(std::string_view line, bool hasKey);

    std::string_view _text;
    std::size_t _pos = 0;
    std::size_t _lineNumber = 0; // of the line NextLine returned last
    std::optional<std::string_view> _pending; // a line read ahead that step "title" examines next
    std::vector<std::string> _problems;
    std::size_t _problemsLeftOut = 0;
    bool _passingTitle = false; // the last title was passed over: its text lines are too
    std::optional<std::string> _lang;
    std::optional<std::string> _version;
};

} // namespace qel
