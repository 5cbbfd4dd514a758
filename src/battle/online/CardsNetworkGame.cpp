/*
 * Starts online battles and brings a running one back into step with the server. Start wires a
 * connection straight to a mirror, while StartNoWait builds an optimistic session with its own
 * check board. Both prepare the shared environment first and install their authority as
 * Player::BattleServer, where TcpClient and Resync look it up again and tell the two kinds apart
 * by its dynamic type.
 */
#include "battle/online/CardsNetworkGame.h"

#include "battle/board/UIBoardStateManager.h"
#include "battle/mirror/GameClientUI.h"
#include "battle/online/CardsNetworkGameNoWait.h"
#include "foundation/core/Log.h"
#include "net/client/CardsTcpClient.h"
#include "net/holder/MatchInfoData.h"
#include "net/holder/Player.h"

#include <utility>

namespace qel {

void CardsNetworkGame::SetupEnv()
{
    GameEnvironment& env = Player::Environment();
    env.needCardShuffle = true;
    env.needTimerEvents = false;
}

std::unique_ptr<NetworkBattle> CardsNetworkGame::Start(const Host& host, const std::string& myId,
                                                       const MatchInfoData& matchInfo,
                                                       NetworkBattle::Callbacks callbacks)
{
    SetupEnv();
    std::shared_ptr<CardsTcpClient> connection = CardsTcpClient::Create(true, host.clock, host.io);
    // A match the server ends before the battle view ever came up is a start that failed (the
    // connection is closed for good): it is told as the connection giving up, not as a battle
    // that was played.
    auto mirror = std::make_shared<const GameClientUI*>(nullptr);
    // Made before the client exists, so it reads the client through a shared cell that is filled
    // right after construction. The cell does not own the client. The two callbacks are copied
    // here because `callbacks` is moved into the NetworkBattle further down.
    auto onEnd = [mirror, onCompleted = callbacks.onBattleCompleted, onGaveUp = callbacks.onGaveUp] {
        // A client that is known but not started picks onGaveUp; a started one, or a cell still
        // empty, picks onCompleted.
        const auto& next = *mirror && !(*mirror)->Started() ? onGaveUp : onCompleted;
        if (next)
            next();
    };
    auto client = std::make_unique<GameClientUI>(host.engine, matchInfo, callbacks.onBattleStarted, std::move(onEnd));
    *mirror = client.get();
    auto battle = std::make_unique<NetworkBattle>(connection, std::move(client), std::move(callbacks));
    Player::SetBattleServer(connection);
    // The receiver is set before Connect, so the first server message already finds it. The client
    // belongs to the battle by now, hence the address is taken from there.
    connection->Setup(&battle->Client());
    UIBoardStateManager::Resync = &CardsNetworkGame::Resync;
    connection->Connect(myId, matchInfo.server, matchInfo.token);
    return battle;
}

void CardsNetworkGame::StartNoWait(const Host& host, const std::string& myId, const MatchInfoData& matchInfo,
                                   std::function<void()> onBattleStarted, std::function<void()> onBattleCompleted)
{
    SetupEnv();
    Player::SetBattleServer(CardsNetworkGameNoWait::Create(host, myId, matchInfo, std::move(onBattleStarted),
                                                           std::move(onBattleCompleted)));
}

std::shared_ptr<CardsTcpClient> CardsNetworkGame::TcpClient()
{
    const std::shared_ptr<IBattleServerInterface> server = Player::BattleServer();
    // An optimistic session is not a CardsTcpClient itself, so it fails this cast and is asked for
    // its inner connection next.
    if (auto connection = std::dynamic_pointer_cast<CardsTcpClient>(server))
        return connection;
    if (auto optimistic = std::dynamic_pointer_cast<CardsNetworkGameNoWait>(server))
        return optimistic->Remote();
    return nullptr;
}

void CardsNetworkGame::Resync()
{
    const std::shared_ptr<IBattleServerInterface> server = Player::BattleServer();
    const auto connection = std::dynamic_pointer_cast<CardsTcpClient>(server);
    auto* mirror = connection ? dynamic_cast<GameClientBase*>(connection->GameClient()) : nullptr;
    if (!mirror) {
        // Not Start's connection: the authority brings the mirror back its own way.
        if (server)
            server->Reconnect();
        return;
    }
    Log::Warning("CardsNetworkGame: resynchronising the battle");
    // The order matters: the view lets go of the board before DropData discards it, and the
    // connection rejoins only when the mirror is empty and ready for new start data.
    UIBoardStateManager::LetGoOfShownBoard();
    mirror->DropData();
    connection->Reconnect();
}

void CardsNetworkGame::Debug_Reconnect()
{
    if (const std::shared_ptr<CardsTcpClient> connection = TcpClient())
        connection->Reconnect();
}

} // namespace qel
