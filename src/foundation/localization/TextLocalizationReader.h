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

    // The next entry, none at the end of the input.
    std::optional<Entry> Read();
    std::vector<Entry> ReadAll();

    // name="value" pairs of a line from its second character on (exposed for tests).
    static std::vector<std::pair<std::string, std::string>> ReadAttributes(std::string_view line);

private:
    std::optional<std::string_view> NextLine();

    std::string_view _text;
    std::size_t _pos = 0;
    std::optional<std::string_view> _pending; // a line read ahead that step "title" examines next
    std::optional<std::string> _lang;
    std::optional<std::string> _version;
};

} // namespace qel
