/*
 * Build computes the list afresh on each call and its rows hold only indices, so they go stale as
 * soon as the message deque drops or clears entries.
 */
#include "devtools/console/DebugConsoleRows.h"

namespace qel {

std::vector<DebugConsoleRows::Row> DebugConsoleRows::Build(const std::deque<DebugConsole::Message>& messages,
                                                           const Filters& filters, std::string_view search)
{
    std::vector<Row> rows;
    const DebugConsole::Message* previous = nullptr;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const DebugConsole::Message& m = messages[i];
        const auto type = static_cast<std::size_t>(m.type);
        // A negative type converts to a huge index, so this one comparison rejects values out of
        // range on both sides.
        if (type >= filters.size() || !filters[type])
            continue;
        if (!search.empty() && m.message.find(search) == std::string::npos &&
            (m.stackTrace.empty() || m.stackTrace.find(search) == std::string::npos))
            continue;
        // previous is the last visible message, so a filtered one does not break a run: A, hidden
        // B, A gives one row with count 2. When it is set, rows has an entry.
        if (previous && previous->Equals(m))
            ++rows.back().count;
        else
            rows.push_back({i, 1});
        previous = &m;
    }
    return rows;
}

std::string DebugConsoleRows::Label(const DebugConsole::Message& m)
{
    std::string text = "<color=grey>" + DebugConsole::FormatTime(m.ticks, false, false) + ":</color> " + m.message;
    if (text.size() > MaxLabelLength)
        text.resize(MaxLabelLength);
    return text;
}

std::string DebugConsoleRows::ClipboardText(const DebugConsole::Message& m)
{
    std::string text = DebugConsole::FormatTime(m.ticks) + ": " + m.message;
    if (!m.stackTrace.empty())
        text += "\n\nStackTrace: " + m.stackTrace;
    return text;
}

} // namespace qel
