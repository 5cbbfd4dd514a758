#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace qel {

class CardsTcpClient;
class GameClientUI;

// One online battle started by CardsNetworkGame::Start: its client mirror (owned here) and its
// battle connection (shared with Player::BattleServer, which the flow disposes and clears when
// the battle is finished).
//
// Ending it disposes the connection (which detaches the mirror and waits for a delivery in
// progress), clears Player::BattleServer when it is still this battle's connection, and detaches
// the board view from the mirror's board before the mirror goes.
//
// Threads: made, used and ended on the main thread. The connection's OnConnectedToRemote runs on
// its I/O thread; it reaches the mirror only through the shared Link, whose mutex (_mutex)
// guards the mirror pointer that the destructor clears first, so that handler never reads a
// mirror being freed.
class NetworkBattle {
public:
    struct Callbacks {
        std::function<void()> onConnected;       // posted to the main thread, until the view first attaches
        std::function<void()> onBattleStarted;   // the view first attached
        std::function<void()> onBattleCompleted; // "gamecomplete" reached the mirror after the view attached
        std::function<void()> onGaveUp;          // the reconnect attempts are spent, or the match
                                                 // ended before the view ever attached
    };

    NetworkBattle(std::shared_ptr<CardsTcpClient> connection, std::unique_ptr<GameClientUI> client,
                  Callbacks callbacks);
    ~NetworkBattle();
    NetworkBattle(const NetworkBattle&) = delete;
    NetworkBattle& operator=(const NetworkBattle&) = delete;

    GameClientUI& Client() { return *_client; }
    const std::shared_ptr<CardsTcpClient>& Connection() const { return _connection; }

private:
    // What the connection's thread may read of this battle.
    struct Link {
        std::mutex mutex;
        const GameClientUI* client = nullptr;  // guarded by mutex; null once the battle ends
    };

    std::shared_ptr<CardsTcpClient> _connection;
    std::unique_ptr<GameClientUI> _client;
    std::shared_ptr<Link> _link;
    // Callbacks posted to the main thread hold this weakly: none runs after the battle ended.
    std::shared_ptr<bool> _alive;
};

} // namespace qel
