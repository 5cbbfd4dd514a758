#pragma once

#include "foundation/core/GameError.h"

#include <functional>
#include <optional>
#include <string>

namespace qel {

// The name-change flow of the arena screen and the tutorial. Main thread only.
class ChangeNick {
public:
    // The name window's handler: the chosen name, or none when the player cancelled.
    using NameHandler = std::function<GameError(const std::optional<std::string>&)>;
    // Opens the change-name window with the current name, the preset name and the handler.
    using WindowOpener =
        std::function<void(const std::string& current, const std::optional<std::string>& predefined, NameHandler)>;

    // Replaces the window that asks for the name; empty (the default): WindowsUI::ShowChangeNick.
    static void SetWindowOpener(WindowOpener opener);

    // Opens the window; its name goes to SetNick, then to `onComplete` (none when cancelled).
    static void Prompt(const std::optional<std::string>& predefined,
                       std::function<void(const std::optional<std::string>&)> onComplete);
    // Nothing for a missing or empty name or the current one; else "PlayerNameChange" [new,
    // old] and "player.setData", whose reply's name becomes the player's name.
    static void SetNick(const std::optional<std::string>& newNick);
    static GameError OnNickName(const std::optional<std::string>& newNick);
};

} // namespace qel
