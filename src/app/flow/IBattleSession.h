#pragma once

#include <functional>

namespace qel {

struct MatchInfoData;

// One online battle as the application flow starts it: the session connects to the battle
// server the match description names, installs its connection as `Player::BattleServer()` and
// drives the battle view; the flow only hears of its milestones. Made by the flow's session
// factory, one per online start, owned by that start; the flow disposes the authority itself
// when the battle is finished.
//
// Threads: Start runs on the main thread, and every callback must be called there (a session
// whose connection reports on its own thread posts to the main-thread dispatcher first). A
// session calls none of them once it is destroyed.
class IBattleSession {
public:
    struct Callbacks {
        // A connection to the battle server came up while the battle view had never been
        // attached; nothing after that (reconnects during the battle included).
        std::function<void()> onConnected;
        // The battle view came up: the battle has begun.
        std::function<void()> onBattleStarted;
        // The session ended once the battle had begun (the battle is over, or the server ended
        // the match).
        std::function<void()> onBattleCompleted;
        // The connection gave up for good: its reconnect attempts are spent, or it was closed
        // (the server ended the match) before the battle began.
        std::function<void()> onGaveUp;
    };

    virtual ~IBattleSession() = default;

    // Connects to matchInfo.server with matchInfo.token; the callbacks follow later, never from
    // inside Start.
    virtual void Start(const MatchInfoData& matchInfo, Callbacks callbacks) = 0;
};

} // namespace qel
