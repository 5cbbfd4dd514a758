#pragma once

// The client's boot: the first own component that runs (scene "LoadingScene"). When its object
// wakes it names the run (SESSION_ID), routes Log into the engine log and the analytics, sets
// the frame rate from the display, hooks the engine's exception stream and adds the built-in
// localization table; when it starts it runs the ten loading states one after another.
// Success hands over to the application flow (the completion hook); a failure shows the
// maintenance screen ("ERR::ServerMaintenance") or the error popup, and the client stays
// there: loading is not retried.
//
// Ownership: the loader's object is kept across scene loads for the whole run; it owns the
// states of the loading run; the backend session it starts belongs to GameContext (ClientBackend).
//
// Threads: everything runs on the main thread, except the two exception hooks, which run on
// the thread that wrote the engine message. A hook only logs, shuts reporting down (once:
// `_shutdown` is atomic) and posts the error popup to the main thread's dispatcher.

#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "foundation/core/Event.h"
#include "foundation/core/GameError.h"
#include "foundation/core/Log.h"
#include "net/gate/GateServer.h"
#include "rules/board/GameInfo.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class AsyncOpResult;
class SceneObject;

class GameLoader final : public Component {
public:
    // One step of the loading run. Every state completes `result` before its Perform ends.
    class LoadingState {
    public:
        explicit LoadingState(std::string name);
        virtual ~LoadingState() = default;
        LoadingState(const LoadingState&) = delete;
        LoadingState& operator=(const LoadingState&) = delete;

        const std::string& Name() const { return _name; }
        const std::shared_ptr<AsyncOpResult>& Result() const { return result; }

        // Reports the state ("LoadStateStart", "LoadStateEnd" and the log lines) around Perform.
        Routine Start();
        // Runs the states in order into `result`; the first that fails fails it, later states
        // do not run. `result`'s progress follows the running state's.
        static Routine ProcessStates(std::vector<std::unique_ptr<LoadingState>>& states,
                                     std::shared_ptr<AsyncOpResult> result);

    protected:
        // The state's work; the base waits one frame and does nothing else.
        virtual Routine Perform();

        std::string _name;
        std::shared_ptr<AsyncOpResult> result;
    };

    // What the loader hands over to, or asks of, the layers above it; set by the host before
    // the loading scene loads. An absent hook does nothing unless said otherwise. Without the
    // three flow hooks the live GameController is told (NotifyLoadStart, NotifyLoadComplete,
    // its state), when there is one.
    struct Hooks {
        std::function<void()> loadStart;    // the flow enters Loading
        // The flow takes over (main menu). Absent: the scene "MainMenu" is loaded.
        std::function<void()> loadComplete;
        std::function<void()> initPlatform; // the platform's sign-in services start
        std::function<void()> stopCrashReporting;
        // The flow shows the main menu. Absent: the active scene is "MainMenu".
        std::function<bool()> isInMainMenu;
    };
    static void SetHooks(Hooks hooks);
    static const Hooks& GetHooks();
    static bool IsInMainMenu();

    // Authored.
    AssetPath floatingText;      // the template of ShowMessage
    AssetPath maintenanceScreen; // a template carrying a MaintenanceUI
    bool silentAuth = true;
    AssetPath errorPopup; // a template carrying a TextPopupUI

    // 32 lower-case hex digits, made once per process when the first loader wakes.
    static const std::string& SESSION_ID();
    // The gate's network id; 0 until the gate answered. Any thread.
    static std::int32_t NID() { return _nid.load(std::memory_order_acquire); }
    static Ref<GameLoader> Current() { return _current; }
    // The build has the developer features.
    static bool AllowDebugFeatures();

    const std::shared_ptr<AsyncOpResult>& LoadResult() const { return _loadResult; }
    const std::optional<GateServer::GateResponse>& GateResponse() const { return _gateResponse; }
    void SetGateResponse(const GateServer::GateResponse& reply);
    bool IsShutdown() const { return _shutdown.load(std::memory_order_acquire); }

    // A green floating text with a linger time of 1.5 s.
    void ShowMessage(const std::string& message);
    // The error popup with `text` and no callback (nothing without a TextPopupUI on it).
    void ShowError(const std::string& text);
    // Ends a failed loading run: shuts reporting down, logs "Loading failed " + code and shows
    // the maintenance screen or the error popup.
    void Fail(const GameError& error);
    // Stops reporting: the exception hooks, the analytics loggers and the crash reporter. Once.
    void Shutdown();

    // Replaces every scene by the maintenance screen; nothing without a live loader or when a
    // scene "maintenance" is loaded already.
    static void ShowMaintenanceScreen();
    // Unloads every loaded scene whose name is not in `exceptions`, one at a time.
    static Routine UnloadAllScenes(Engine& engine, std::vector<std::string> exceptions);
    // Restarts the client from the loading scene.
    static void Reload();

    // The log sink and the two hooks (the hooks on any thread).
    static void OnLog(std::string_view message, Log::Severity severity);
    void OnWarnings(std::string_view condition, std::string_view stackTrace);
    void OnException(std::string_view condition, std::string_view stackTrace);

    void VisitFields(FieldVisitor& visitor) override;

    // The client configuration object is made from this template when the main bundle's
    // configuration has been read (what the last loading state waits for).
    static constexpr const char* ClientConfigTemplate = "prefabs/UI/UIGameInfo";
    // A loading run whose client configuration names no mana table of the loaded game data
    // fails with it: no battle could be built.
    static constexpr const char* GameInfoError = "Can't load ClientGameInfo";
    // The battles' game configuration made from the client configuration at the end of the
    // loading run (current from then on); none before.
    const GameInfo* BattleGameInfo() const { return _gameInfo.manaPoolData ? &_gameInfo : nullptr; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    Routine PerformLoading();
    void AddBuiltInLocalization();
    std::vector<std::unique_ptr<LoadingState>> MakeStates();
    void Unhook();
    // Shuts down; true for the one call that did.
    bool ShutdownOnce();
    // Makes the battles' configuration current from the client configuration; false when it
    // names no mana table of the catalogue.
    bool InstallGameInfo();

    static inline Ref<GameLoader> _current;
    static inline std::atomic<std::int32_t> _nid{0};

    std::shared_ptr<AsyncOpResult> _loadResult;
    std::optional<GateServer::GateResponse> _gateResponse;
    std::string _clientInfo; // the main bundle's client configuration text
    GameInfo _gameInfo;      // current from the end of a successful loading run
    std::atomic<bool> _shutdown{false};
    std::vector<std::unique_ptr<LoadingState>> _states;
    EventToken _exceptionToken = 0;
    EventToken _warningsToken = 0;
    EventToken _clientInfoToken = 0;
    bool _hooked = false; // main thread: the two hooks are subscribed by this loader
    // Set once the maintenance screen was asked for: it stays for the rest of the run.
    bool _maintenanceRequested = false;
};

} // namespace qel
