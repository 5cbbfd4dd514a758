/*
 * Starts a network battle for one match under the player's id and keeps it as the session's own,
 * handing the caller's callbacks on to it.
 */
#include "app/flow/OnlineBattleSession.h"

#include "battle/online/NetworkBattle.h"
#include "net/holder/MatchInfoData.h"
#include "net/holder/Player.h"

#include <utility>

namespace qel {

OnlineBattleSession::OnlineBattleSession(CardsNetworkGame::Host host, std::function<std::string()> myId)
    : _host(std::move(host)), _myId(std::move(myId))
{
}

// Defined here because the header only forward-declares NetworkBattle, and the unique_ptr needs
// the full type to delete it.
OnlineBattleSession::~OnlineBattleSession() = default;

void OnlineBattleSession::Start(const MatchInfoData& matchInfo, Callbacks callbacks)
{
    // Read at each Start, not at construction, so the id is the one current when the battle
    // begins.
    const std::string myId = _myId ? _myId() : Player::MyData().Id();
    _battle = CardsNetworkGame::Start(_host, myId, matchInfo,
                                      NetworkBattle::Callbacks{
                                          .onConnected = std::move(callbacks.onConnected),
                                          .onBattleStarted = std::move(callbacks.onBattleStarted),
                                          .onBattleCompleted = std::move(callbacks.onBattleCompleted),
                                          .onGaveUp = std::move(callbacks.onGaveUp),
                                      });
}

} // namespace qel
