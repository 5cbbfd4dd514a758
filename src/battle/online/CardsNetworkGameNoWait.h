#pragma once

#include "battle/online/CardsNetworkGame.h"
#include "net/holder/MatchInfoData.h"
#include "rules/protocol/IBattleServerInterface.h"

#include <functional>
#include <memory>
#include <string>

namespace qel {

class CardsTcpClient;
class GameClientUI;
class GameWithCheckBoard;

// The optimistic online session: the local player's moves are applied at once on a check board
// of its own (which also drives the client mirror) and sent to the server at the same time; the
// server's messages are checked on that board too, so the local player's own moves coming back
// are refused there and not shown twice, while the opponent's are forwarded to the mirror. A
// move the server refuses forces a reconnect, whose start data bring the client back in line.
//
// Ownership: held by Player::BattleServer (made by CardsNetworkGame::StartNoWait); owns its
// connection, mirror and check board. The connection's listener and the answers of forwarded
// moves reach it through weak handles. Main thread only (the connection delivers there).
class CardsNetworkGameNoWait final : public IBattleServerInterface,
                                     public std::enable_shared_from_this<CardsNetworkGameNoWait> {
public:
    static std::shared_ptr<CardsNetworkGameNoWait> Create(const CardsNetworkGame::Host& host, const std::string& myId,
                                                          const MatchInfoData& matchInfo,
                                                          std::function<void()> onStart, std::function<void()> onEnd);
    ~CardsNetworkGameNoWait() override;

    void ClientReady(const DeckCardList& deck, std::shared_ptr<IServerCallResult> result) override;
    // Refused with "PlayError::WrongTurnError" when less than 0.1 s plus half the last measured
    // ping is left in the turn.
    void PlayCard(const Card& card, const GameEntity* target, std::shared_ptr<IServerCallResult> result) override;
    void EndTurn(int turnNumber, std::shared_ptr<IServerCallResult> result) override;
    void Mulligan(const Hero& hero, const Card* card, std::shared_ptr<IServerCallResult> result) override;
    void Surrender(std::shared_ptr<IServerCallResult> result) override;
    void SendUserMessage(const std::string& message, std::shared_ptr<IServerCallResult> result) override;
    ServerState GetState() override;
    std::string GetBattleId() override;
    void Dispose() override;
    void Reconnect() override;

    const std::shared_ptr<CardsTcpClient>& Remote() const { return _remote; }
    GameClientUI& GameClient() { return *_gameClient; }

private:
    class RemoteListener;
    class CallResultWrapper;
    class RemoteCallResult;
    class CheckBoardGame;

    CardsNetworkGameNoWait(std::shared_ptr<CardsTcpClient> remote, std::unique_ptr<GameClientUI> gameClient,
                           MatchInfoData matchInfo);
    std::shared_ptr<IServerCallResult> NewRemoteCallResult();
    void OnRemoteRefused();

    std::shared_ptr<CardsTcpClient> _remote;
    std::unique_ptr<GameClientUI> _gameClient;
    std::unique_ptr<CheckBoardGame> _checkBoardGame;
    MatchInfoData _matchInfo;
    std::unique_ptr<RemoteListener> _listener;
    bool _disposed = false;
};

} // namespace qel
