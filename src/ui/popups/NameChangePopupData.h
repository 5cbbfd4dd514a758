#pragma once

#include "foundation/core/GameError.h"

#include <functional>
#include <optional>
#include <string>

namespace qel {

// The data of the name-change popup: the name it starts with (none: empty) and the handler of
// the chosen name, which answers an error to keep the popup open (none: accepted). The handler
// is called with none once when the player closes the popup without an accepted name.
struct NameChangePopupData {
    std::optional<std::string> predefinedName;
    std::function<GameError(const std::optional<std::string>&)> onNameChange;
};

} // namespace qel
