#pragma once

#include "devtools/console/DebugConsoleRows.h"
#include "devtools/debug/DebugActions.h"
#include "devtools/ui/debug/DebugUI.h"

#include <string>

namespace qel {

class DebugConsole;

// The log console window over the host's DebugConsole: search field, type filters, the folded
// message list (odd rows on a half-transparent black, "xN" counts, a pressed row expands and is
// copied to the clipboard), auto-scroll, Clear and Close. Main thread only.
class DebugConsoleUI final : public DebugUI {
public:
    void ScrollToBottom() { ScrollPosition = {0.0f, 2147483648.0f}; }

protected:
    void OnWake() override;
    void DrawWindow(const glm::vec4& rect) override;
    const char* WindowName() const override { return "Console"; }

private:
    DebugConsole* _console = nullptr; // on the same object, which outlives this window
    DebugConsoleRows::Filters _filters{true, true, true, true, true};
    bool _autoScroll = true;
    int _expandedMessage = -1;
    std::string _searchFilter;
};

// The console's menu entries: Show Console and Copy Console.
class DebugConsoleActions final : public DebugActions::Component {
public:
    void GetActions(DebugActions& actions) override;
    void ShowConsole();
    void CopyConsole();
};

} // namespace qel
