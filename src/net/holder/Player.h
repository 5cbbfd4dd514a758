#pragma once

// Threads: the three handles (MainServer, BattleServer, PlayerActions) may be read and replaced
// from any thread; each is guarded by _mutex. Environment, MyData and EnemyData are main-thread
// only, like the boards built from them.

#include "rules/board/GameEnvironment.h"
#include "rules/board/PlayerData.h"

#include <memory>
#include <mutex>

namespace qel {

class IBattleServerInterface;
class IMainServerInterface;
class IPlayerActions;

// The client's handles on the current battle and backend, in one process-wide holder. The
// battle starters install the battle server (the battle connection online, an in-process
// authority offline); the tutorial replaces the gate of the player's actions.
class Player {
public:
    Player() = delete;

    static std::shared_ptr<IMainServerInterface> MainServer();
    static void SetMainServer(std::shared_ptr<IMainServerInterface> value);
    static std::shared_ptr<IBattleServerInterface> BattleServer();
    static void SetBattleServer(std::shared_ptr<IBattleServerInterface> value);
    static std::shared_ptr<IPlayerActions> PlayerActions();
    static void SetPlayerActions(std::shared_ptr<IPlayerActions> value);

    // Created once: no clock service, id provider or executor provider; both flags true.
    static GameEnvironment& Environment();
    static PlayerData& MyData();
    static PlayerData& EnemyData();

private:
    static std::mutex _mutex;
};

}  // namespace qel
