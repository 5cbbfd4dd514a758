#pragma once

// Threads: the binding (player id and match) is written on the server's handler strand and read
// on match strands, so it is guarded by _mutex (a leaf). pendingActions is atomic.

#include "server/network/ClientData.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace qel {

class GameInstance;

// One battle-protocol connection: accepted (no player id) -> joined (bound to a player id and a
// match) -> removed. A connection joins once; a second "joingame" on it is refused.
struct GameClientData : ClientData {
    std::string PlayerId() const
    {
        std::lock_guard lock(_mutex);
        return _playerId;
    }
    std::shared_ptr<GameInstance> Instance() const
    {
        std::lock_guard lock(_mutex);
        return _instance;
    }
    bool IsBoundTo(const GameInstance* instance) const
    {
        std::lock_guard lock(_mutex);
        return instance && _instance.get() == instance;
    }
    void Bind(std::string playerId, std::shared_ptr<GameInstance> instance)
    {
        std::lock_guard lock(_mutex);
        _playerId = std::move(playerId);
        _instance = std::move(instance);
    }
    // Leaves the match (the player id stays, for logs); returns the match it was bound to.
    std::shared_ptr<GameInstance> Unbind()
    {
        std::lock_guard lock(_mutex);
        return std::exchange(_instance, nullptr);
    }

    // Set once the join is in the match's inbox: from then on the connection's moves go from its
    // reader straight to the match, behind the join.
    void AllowDirectMoves() { _directMoves.store(true, std::memory_order_release); }
    bool DirectMoves() const { return _directMoves.load(std::memory_order_acquire); }

    // Frames of this connection waiting in its match's inbox.
    std::atomic<int> pendingActions{0};
    // The flood warning was written for this connection.
    std::atomic<bool> floodReported{false};

private:
    mutable std::mutex _mutex;
    std::string _playerId;                  // guarded by _mutex; empty until joined
    std::shared_ptr<GameInstance> _instance;  // guarded by _mutex; none until joined, and after leaving
    std::atomic<bool> _directMoves{false};
};

}  // namespace qel
