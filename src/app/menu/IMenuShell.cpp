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
    const auto handler = [shell, mode] {
        if (Current() == shell)
            shell->SetMode(mode);
    };
    if (const std::shared_ptr<IPlayerActions> gate = Player::PlayerActions())
        gate->HandleAction("SetMode", std::any(mode), handler);
    else
        handler();
}

} // namespace qel
