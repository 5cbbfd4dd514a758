#pragma once

#include "devtools/ui/debug/DebugUI.h"

#include <functional>
#include <string>

namespace qel {

// The developer menu: the action table collected anew on every pass, groups as centred labels,
// one centred button per entry, and "Close". An action that throws is written to the engine log
// and the menu stays open. Main thread only.
class DebugActionsUI final : public DebugUI {
public:
    // Runs a pressed entry; a failure is written to the engine log and goes no further.
    static void Run(const std::string& title, const std::function<void()>& action);

protected:
    void DrawWindow(const glm::vec4& rect) override;
    const char* WindowName() const override { return "Debug Menu"; }
};

} // namespace qel
