#pragma once

#include "app/flow/IBattleSession.h"
#include "battle/online/CardsNetworkGame.h"

#include <functional>
#include <memory>
#include <string>

namespace qel {

class NetworkBattle;

// The flow's online battle session on the battle client's starter: Start is
// CardsNetworkGame::Start as the signed-in player (Player::MyData's id unless the host names
// another), and the session keeps the battle (mirror and connection) until it is destroyed.
// The host's engine, timers and socket executor outlive it. Main thread only.
class OnlineBattleSession final : public IBattleSession {
public:
    explicit OnlineBattleSession(CardsNetworkGame::Host host, std::function<std::string()> myId = {});
    ~OnlineBattleSession() override;

    void Start(const MatchInfoData& matchInfo, Callbacks callbacks) override;
    // The battle once started; null before.
    NetworkBattle* Battle() const { return _battle.get(); }

private:
    CardsNetworkGame::Host _host;
    std::function<std::string()> _myId;
    std::unique_ptr<NetworkBattle> _battle;
};

} // namespace qel
