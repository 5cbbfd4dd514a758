/*
 * Asks the player for a new name and passes it on to the backend. Prompt wraps the caller's
 * callback in a handler and gives it to the window; the handler calls SetNick, which sends the
 * request, and the local name changes only when the stored name comes back.
 */
#include "app/state/ChangeNick.h"

#include "app/state/PlayerDataBackend.h"
#include "foundation/core/Statistics.h"
#include "net/holder/Player.h"
#include "ui/windows/WindowsUI.h"

namespace qel {

namespace {
ChangeNick::WindowOpener& Opener()
{
    static ChangeNick::WindowOpener opener;
    return opener;
}
} // namespace

void ChangeNick::SetWindowOpener(WindowOpener opener)
{
    Opener() = std::move(opener);
}

void ChangeNick::Prompt(const std::optional<std::string>& predefined,
                        std::function<void(const std::optional<std::string>&)> onComplete)
{
    // The caller's callback runs as soon as SetNick returns, also after a cancel, so it must not
    // count on Player::MyData() already holding the new name.
    NameHandler handler = [onComplete = std::move(onComplete)](const std::optional<std::string>& name) {
        SetNick(name);
        if (onComplete)
            onComplete(name);
        return GameError();
    };
    if (Opener())
        Opener()(Player::MyData().Name(), predefined, std::move(handler));
    else
        WindowsUI::ShowChangeNick(Player::MyData().Name(), predefined, std::move(handler));
}

void ChangeNick::SetNick(const std::optional<std::string>& newNick)
{
    if (!newNick || newNick->empty() || *newNick == Player::MyData().Name())
        return;
    // Reported before the update request, while Player::MyData() still has the old name.
    Statistics::Send("PlayerNameChange", {*newNick, Player::MyData().Name()});
    // The stored name is the player's who asked: after a new sign-in cleared the record it is
    // not written into the next player's.
    PlayerDataBackend::UpdateNickname(*newNick, [id = Player::MyData().Id()](const std::string& stored) {
        // The id captured at the request is compared with the one at the reply.
        if (Player::MyData().Id() == id)
            Player::MyData().SetName(stored);
    });
}

GameError ChangeNick::OnNickName(const std::optional<std::string>& newNick)
{
    SetNick(newNick);
    return GameError();
}

} // namespace qel
