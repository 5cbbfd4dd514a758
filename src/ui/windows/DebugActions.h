#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qel {

// One entry of the developer-tools menu.
struct DebugAction {
    std::string group;
    std::string title;
    std::function<void()> run;
};

// The bus message the developer-tools menu sends to collect its entries: every contributor
// subscribed to it appends its own. Contributors subscribe while they exist.
struct DebugActionsRequest {
    std::vector<DebugAction>* actions = nullptr;
};

} // namespace qel
