/*
 * Holds the one current shell as a plain pointer that it does not own, and routes mode switches
 * through the player-action gate when there is one.
 */
#include "app/menu/IMenuShell.h"

#include "net/holder/Player.h"
#include "rules/presentation/IPlayerActions.h"

#include <any>

namespace qel {

namespace {
IMenuShell*& CurrentShell()
{
    static IMenuShell* shell = nullptr;
    return shell;
}
} // namespace

IMenuShell::~IMenuShell()
{
    // A shell that has already been replaced must not clear its successor.
    if (CurrentShell() == this)
        CurrentShell() = nullptr;
}

IMenuShell* IMenuShell::Current()
{
    return CurrentShell();
}

void IMenuShell::SetCurrent(IMenuShell* shell)
{
    CurrentShell() = shell;
}

void IMenuShell::SetScreenMode(MenuMode mode)
{
    IMenuShell* shell = Current();
    if (!shell)
        return;
    // The shell is the one current when the switch is asked for.
    const auto handler = [shell](MenuMode value) {
        // Compares the pointer before using it, so a handler run after the shell has gone or been
        // replaced does nothing.
        if (Current() == shell)
            shell->SetMode(value);
    };
    if (const std::shared_ptr<IPlayerActions> gate = Player::PlayerActions())
        gate->HandleAction(PlayerUIActions::SetMode, mode, handler);
    else
        handler(mode);
}

} // namespace qel
