#pragma once

#include "devtools/console/DebugConsole.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// What the console window lists: the visible messages (type filter on, and the search text, if
// any, found in the text or the stack trace, case-sensitive), with runs of equal visible messages
// folded into one row with a count. Headless, so that the list's rules test without a display.
struct DebugConsoleRows {
    struct Row {
        std::size_t first = 0; // index into the kept messages
        std::size_t count = 1;
    };
    // Filter per type, indexed by the type's value.
    using Filters = std::array<bool, 5>;

    static constexpr std::size_t MaxLabelLength = 16382;

    static std::vector<Row> Build(const std::deque<DebugConsole::Message>& messages, const Filters& filters,
                                  std::string_view search);
    // The row's label: "<color=grey>HH:mm:ss:</color> message", cut to MaxLabelLength characters.
    static std::string Label(const DebugConsole::Message& m);
    // The clipboard text of one message.
    static std::string ClipboardText(const DebugConsole::Message& m);
};

} // namespace qel
