#pragma once

// The application's side of the main-server controller: starts the backend client and the
// matchmaking channel once the gate has named the servers, pumps both every frame, turns the
// channel's status pushes into the player's matchmaking state and moves of the flow, keeps the
// announced maintenance times, asks for and cancels matchmaking, and routes final backend
// errors (maintenance screen, floating text).
//
// Threads: the push handlers may run on the channel's thread; they only record the state,
// `CanCancelMM` and the maintenance times (atomics; the two times of one push are one atomic
// word, so a reader never pairs one push's time with another's) and post the rest to the main thread
// through VantorMainThreadDispatcher, where the state is read again. Everything else is main
// thread only. The net controller, the game-init controller and the flow must outlive this
// object; so must the dispatcher once Init has run. Destroy it on the main thread when no push
// handler can be running (the channel here raises its pushes from the main thread's pump); a
// posted action that runs after it is gone does nothing.

#include "app/flow/IMatchmakingFlow.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/Event.h"
#include "foundation/core/GameError.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qel {

class IMessagingCenter;
class InitServerGameStateController;
class MainServerController;

class MatchmakingController {
public:
    static constexpr const char* SERVER_BUSY_MESSAGE = "MainServerController.ServerBusyMessage";
    static constexpr const char* SERVER_MAINTENANCE_MESSAGE = "MainServerController.ServerMaintenanceMessage";

    struct Hooks {
        IMatchmakingFlow* flow = nullptr;               // not owned; null: no flow moves
        std::function<void()> showMaintenanceScreen;    // the loader's maintenance screen
        std::function<void(const GameError&)> showError; // default: UI::ShowError
        std::function<void(const std::string&)> showTopmostMessage; // default: UI::ShowTopmostMessage
        IMessagingCenter* bus = nullptr;                // null: the registry's
    };

    MatchmakingController(MainServerController& server, InitServerGameStateController& gameInit, Hooks hooks);
    ~MatchmakingController();
    MatchmakingController(const MatchmakingController&) = delete;
    MatchmakingController& operator=(const MatchmakingController&) = delete;

    // Sets up the backend client (its sign-in starts), asks for "game_init", queues
    // "setSession", gives the channel its address, makes the client `Player::MainServer()` and
    // registers the per-frame pump.
    void Init(const std::string& serverUrl, const std::string& wsUrl, const std::string& sessionId);
    // Allows the channel to connect (each time the flow enters the main menu).
    void StartListeningMM();
    // In a game: the busy text and nothing sent; else the search request.
    void FindMatch(bool useCustomization, const std::optional<std::string>& deckId);
    void CancelFindMatch();

    // Any thread.
    PlayerState CurrentState() const { return _currentState.load(); }
    bool CanCancelMM() const { return _canCancelMM.load(); }
    // Whole seconds as announced; negative: none announced.
    struct MaintenanceTimes {
        std::int32_t mmStopIn = -1;
        std::int32_t allStopIn = -1;
    };
    // Both times of the same push.
    MaintenanceTimes Maintenance() const;
    std::int32_t TimeTillMMStop() const { return Maintenance().mmStopIn; }
    std::int32_t TimeTillMaintenance() const { return Maintenance().allStopIn; }
    bool HasServerNotification() const { return TimeTillMMStop() >= 0; }
    // The maintenance announcement when both times are announced; else none.
    std::optional<std::string> GetCurrentServerNotification() const;

    // The push handlers (any thread).
    void OnStatusUpdated(const std::string& status, const MatchmakingEventData& data);
    void OnMaintenanceMessage(std::int32_t mmStopIn, std::int32_t allStopIn);

    static PlayerState StateOfStatus(const std::string& status);

private:
    void OnMainThread(PlayerState previous, PlayerState next, MatchmakingEventData data);
    IMessagingCenter& Bus() const;

    MainServerController& _server;
    InitServerGameStateController& _gameInit;
    Hooks _hooks;
    std::atomic<PlayerState> _currentState{PlayerState::Default};
    std::atomic<bool> _canCancelMM{false};
    // mm_stop_in in the high half, all_stop_in in the low half (both -1 at first).
    std::atomic<std::uint64_t> _maintenanceTimes{~std::uint64_t{0}};
    // Posted actions hold it weakly: an action after the controller is gone does nothing.
    std::shared_ptr<MatchmakingController*> _self;
    VantorMainThreadDispatcher::UpdateToken _update = 0;
    bool _pumping = false;
    EventToken _status = 0;
    EventToken _maintenance = 0;
    EventToken _maintenanceScreen = 0;
    EventToken _error = 0;
    EventToken _gameInitRequested = 0;
};

} // namespace qel
