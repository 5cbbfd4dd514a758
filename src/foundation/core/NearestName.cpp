/*
 * Finds the known name closest to a misspelt one and words a warning that suggests it. Distance
 * scores one candidate, NearestName applies the cut-off, and UnknownKeyWarning quotes the key and
 * adds the match if there is one. No state is kept between calls.
 */
#include "foundation/core/NearestName.h"

#include <algorithm>
#include <cctype>

namespace qel {

namespace {

std::size_t Distance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    // After pass i, row[j] is the edit distance between the first i letters of a and the first j
    // of b. diagonal keeps what row[j - 1] held before this pass overwrote it.
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<std::string> NearestName(std::string_view given, const std::vector<std::string>& known)
{
    if (given.size() > 256)
        return std::nullopt;
    std::optional<std::string> best;
    std::size_t bestDistance = 0;
    for (const auto& name : known) {
        const std::size_t distance = Distance(given, name);
        // Lengths 5 and 6 give a limit of 2. Below three letters the division gives 0, and the max
        // in the test still admits one edit. On a tie the earlier name stays.
        const std::size_t limit = std::min<std::size_t>(3, std::max(given.size(), name.size()) / 3);
        if (distance <= std::max<std::size_t>(limit, 1) && (!best || distance < bestDistance)) {
            best = name;
            bestDistance = distance;
        }
    }
    return best;
}

std::string UnknownKeyWarning(std::string_view where, std::string_view key, const std::vector<std::string>& known)
{
    std::string shown(key.substr(0, 64));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    // Tests key because shown is already cut.
    if (key.size() > 64)
        shown += "...";
    std::string text = std::string(where) + ": unknown key \"" + shown + "\" is ignored";
    if (const auto nearest = NearestName(key, known))
        text += " (did you mean \"" + *nearest + "\"?)";
    return text;
}

}  // namespace qel
