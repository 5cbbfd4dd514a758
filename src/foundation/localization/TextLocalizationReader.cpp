/*
 * Parses a localization table line by line over a view of its text. The constructor consumes the
 * first line as the header, then each Read collects one title and the tab-led lines below it. The
 * line that ends an entry is kept in _pending, so the next Read starts with it. Mistakes after the
 * header are recorded through Problem and reading continues.
 */
#include "foundation/localization/TextLocalizationReader.h"

#include <algorithm>

namespace qel {

namespace {

bool IsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

} // namespace

std::vector<std::pair<std::string, std::string>> TextLocalizationReader::ReadAttributes(std::string_view line)
{
    // The leftmost match of (\w+)="([^"]+)"\s* at or after each start, scanned by hand so that
    // a long line costs linear time and no recursion.
    std::vector<std::pair<std::string, std::string>> result;
    // Index 0 holds the line's marker ('!' or '#'), so names are looked for from index 1; an empty
    // line never enters the loop.
    std::size_t i = 1;
    while (i < line.size()) {
        if (!IsWordChar(line[i])) {
            ++i;
            continue;
        }
        std::size_t nameEnd = i;
        while (nameEnd < line.size() && IsWordChar(line[nameEnd]))
            ++nameEnd;
        // A shorter name starting inside this run would end at the same place, so a failed
        // run can be skipped whole.
        if (nameEnd + 1 < line.size() && line[nameEnd] == '=' && line[nameEnd + 1] == '"') {
            // For #key="A" the name spans 1 to 4, valueStart is 6 and close is 7, which gives the
            // pair (key, A) and resumes at 8.
            const std::size_t valueStart = nameEnd + 2;
            const std::size_t close = line.find('"', valueStart);
            // An empty value has close equal to valueStart and yields no pair, so key="" looks to
            // Read like a title without a key.
            if (close != std::string_view::npos && close > valueStart) {
                result.emplace_back(std::string(line.substr(i, nameEnd - i)),
                                    std::string(line.substr(valueStart, close - valueStart)));
                i = close + 1;
                while (i < line.size() && IsSpace(line[i]))
                    ++i;
                continue;
            }
        }
        i = nameEnd;
    }
    return result;
}

TextLocalizationReader::TextLocalizationReader(std::string_view text) : _text(text)
{
    const std::optional<std::string_view> header = NextLine();
    if (!header)
        throw FormatError("Unexpected EOF");
    if (header->empty() || (*header)[0] != '!')
        throw FormatError("Header parsing failed");
    // An attribute given twice keeps its last value, other names are ignored, and an absent one
    // leaves its optional empty.
    for (auto& [name, value] : ReadAttributes(*header)) {
        if (name == "lang")
            _lang = std::move(value);
        else if (name == "version")
            _version = std::move(value);
    }
}

void TextLocalizationReader::Problem(std::string what)
{
    if (_problems.size() < MAX_PROBLEMS) {
        _problems.push_back("line " + std::to_string(_lineNumber) + ": " + std::move(what));
        return;
    }
    ++_problemsLeftOut;
    std::string more = "and " + std::to_string(_problemsLeftOut) + " more problem" +
                       (_problemsLeftOut == 1 ? "" : "s") + " up to line " + std::to_string(_lineNumber);
    // The 101st problem appends the summary as one extra element; from the 102nd on the size is
    // past the limit, so the summary is overwritten in place with the new count.
    if (_problems.size() == MAX_PROBLEMS)
        _problems.push_back(std::move(more));
    else
        _problems.back() = std::move(more);
}

void TextLocalizationReader::CheckTitle(std::string_view line, bool hasKey)
{
    const std::string shown = "\"" + std::string(line.substr(0, 80)) + "\"";
    // Tested first and regardless of hasKey: a title such as #key="A" updated="x is reported here,
    // yet Read still returns its entry because the key was complete.
    if (std::count(line.begin(), line.end(), '"') % 2 != 0)
        Problem(shown + ": a quote is not closed");
    else if (line.find("key=\"\"") != std::string_view::npos && !hasKey)
        Problem(shown + ": the key is empty");
    else if (!hasKey)
        Problem(shown + ": the title names no key (a title is #key=\"...\")");
}

std::optional<std::string_view> TextLocalizationReader::NextLine()
{
    // A line handed back was already counted when first read, so _lineNumber stays as it is.
    if (_pending) {
        std::optional<std::string_view> line = _pending;
        _pending.reset();
        return line;
    }
    if (_pos >= _text.size())
        return std::nullopt;
    ++_lineNumber;
    const std::size_t end = _text.find_first_of("\r\n", _pos);
    std::string_view line;
    if (end == std::string_view::npos) {
        line = _text.substr(_pos);
        _pos = _text.size();
    } else {
        line = _text.substr(_pos, end - _pos);
        _pos = end + 1;
        // CR LF counts as one break. Taken as two, it would put an empty line after each line, and
        // an empty line ends an entry's text.
        if (_text[end] == '\r' && _pos < _text.size() && _text[_pos] == '\n')
            ++_pos;
    }
    return line;
}

std::optional<TextLocalizationReader::Entry> TextLocalizationReader::Read()
{
    while (std::optional<std::string_view> line = NextLine()) {
        if (line->empty())
            continue;
        if ((*line)[0] != '#') {
            // Text lines under a title that was passed over were reported with the title.
            if ((*line)[0] != '\t' || !_passingTitle)
                Problem("\"" + std::string(line->substr(0, 80)) +
                        "\" is neither a title (#key=\"...\") nor a text line (starting with a tab)");
            continue;
        }
        std::optional<std::string> key;
        std::optional<std::string> updated;
        for (auto& [name, value] : ReadAttributes(*line)) {
            if (name == "key")
                key = std::move(value);
            else if (name == "updated")
                updated = std::move(value);
        }
        CheckTitle(*line, key.has_value());
        _passingTitle = !key;
        if (!key)
            continue;
        Entry entry{std::move(*key), {}, std::move(updated)};
        bool first = true;
        while (std::optional<std::string_view> valueLine = NextLine()) {
            // Even an empty line ends the text; a blank line inside a text must hold at least its
            // tab. The line is handed back because it may be the next title.
            if (valueLine->empty() || (*valueLine)[0] != '\t') {
                _pending = valueLine;
                break;
            }
            // A flag is used rather than testing Value for emptiness, so a blank first line
            // survives: a lone tab followed by a tab and B gives "\nB".
            if (!first)
                entry.Value += '\n';
            entry.Value.append(valueLine->substr(1));
            first = false;
        }
        return entry;
    }
    return std::nullopt;
}

std::vector<TextLocalizationReader::Entry> TextLocalizationReader::ReadAll()
{
    std::vector<Entry> entries;
    while (std::optional<Entry> entry = Read())
        entries.push_back(std::move(*entry));
    return entries;
}

} // namespace qel
