#pragma once

#include <cstdint>
#include <functional>

namespace qel {

// The main-menu shell as the menu's queued windows see it: its screen mode (NONE before it
// shows a screen), whether it is sliding between screens, a way back to the screen shown now,
// and a switch of mode. The shell component makes itself Current when it wakes and clears it
// when it is destroyed. Main thread only.
class IMainMenuShell {
public:
    using Mode = std::int32_t;  // the shell's screen mode enumeration; 0 is none
    static constexpr Mode NONE = 0;

    virtual ~IMainMenuShell() = default;

    virtual Mode CurrentMode() const = 0;
    virtual bool InTransition() const = 0;
    // Restores the mode and screen shown at the time of the call.
    virtual std::function<void()> GetGoBackToCurrentScreenAction() = 0;
    virtual void SetMode(Mode mode) = 0;

    // The live shell, or null. Not owned.
    static IMainMenuShell* Current() { return _current; }
    static void SetCurrent(IMainMenuShell* shell) { _current = shell; }

private:
    static inline IMainMenuShell* _current = nullptr;
};

} // namespace qel
