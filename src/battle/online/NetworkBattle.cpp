#include "battle/online/NetworkBattle.h"

#include "battle/mirror/GameClientUI.h"
#include "battle/view/IBoardUI.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "net/client/CardsTcpClient.h"
#include "net/holder/Player.h"

#include <utility>

namespace qel {

NetworkBattle::NetworkBattle(std::shared_ptr<CardsTcpClient> connection, std::unique_ptr<GameClientUI> client,
                             Callbacks callbacks)
    : _connection(std::move(connection)), _client(std::move(client)), _link(std::make_shared<Link>()),
      _alive(std::make_shared<bool>(true))
{
    _link->client = _client.get();
    const std::weak_ptr<bool> alive = _alive;
    // The connection's thread: the started flag is read under the link's lock, the callback
    // posted. Once the view attached nothing is posted, reconnects included.
    _connection->OnConnectedToRemote.Subscribe([link = _link, alive, onConnected = callbacks.onConnected] {
        {
            std::lock_guard lock(link->mutex);
            if (!link->client || link->client->Started())
                return;
        }
        if (!onConnected)
            return;
        VantorMainThreadDispatcher::Instance().Invoke([alive, onConnected] {
            if (alive.lock())
                onConnected();
        });
    });
    // Raised on the main thread (the connection delivers there) once its attempts are spent.
    _connection->OnReconnectFailed.Subscribe([alive, onGaveUp = callbacks.onGaveUp] {
        if (alive.lock() && onGaveUp)
            onGaveUp();
    });
}

NetworkBattle::~NetworkBattle()
{
    *_alive = false;
    _alive.reset();
    {
        std::lock_guard lock(_link->mutex);
        _link->client = nullptr;
    }
    _connection->Dispose();
    if (Player::BattleServer() == _connection)
        Player::SetBattleServer(nullptr);
    if (UI::IBoardUI* view = UI::BoardUI(); view && view->AttachedBoard() == _client->GetClientBoard())
        view->AttachBoard(nullptr);
}

} // namespace qel
