#pragma once

#include "app/menu/IMenuShell.h"

namespace qel {

// Sent on the bus by every switch of the main menu's screen mode.
struct MainMenuModeEvent {
    explicit MainMenuModeEvent(MenuMode mode) : Mode(mode) {}
    const MenuMode Mode;
};

} // namespace qel
