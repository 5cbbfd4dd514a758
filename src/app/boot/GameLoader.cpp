/*
 * Takes the application from start to main menu by running a fixed list of loading states one
 * after another. Waking installs the log, exception and warning hooks and creates the shared
 * result; starting launches the routine that runs the states. Success installs the game info and
 * hands over to a hook, the game controller or the menu scene. Failure, like an unhandled
 * exception, shuts reporting down once and shows an error or the maintenance screen. Static calls
 * reach the loader through `_current`, which may be empty.
 */
#include "app/boot/GameLoader.h"

#include "app/boot/LoadingStates.h"
#include "app/boot/MaintenanceUI.h"
#include "app/boot/UpdateApplication.h"
#include "app/flow/GameController.h"
#include "app/popups/TextPopupUI.h"
#include "engine/backends/IAssetSource.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/session/GameSession.h"
#include "foundation/async/AsyncOpResult.h"
#include "foundation/async/ProgressInfo.h"
#include "foundation/async/VantorExceptionDispatcher.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/RandomGuid.h"
#include "foundation/core/Statistics.h"
#include "foundation/data/PlayerInfo.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/RManager.h"
#include "foundation/localization/LocalizationObject.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/LocalizationUtility.h"
#include "platform/device/IDeviceInfo.h"
#include "rules/board/ManaPoolData.h"
#include "ui/facade/FloatingText.h"
#include "ui/facade/UIGameInfo.h"

#include <boost/json/parse.hpp>

#include <stdexcept>

#include <algorithm>

namespace qel {

namespace {

// A function-local static is built on first use, so hooks can be set before any loader exists and
// outlive each one.
GameLoader::Hooks& HookStore()
{
    static GameLoader::Hooks hooks;
    return hooks;
}

} // namespace

// --- LoadingState ---------------------------------------------------------------------------

GameLoader::LoadingState::LoadingState(std::string name)
    : _name(std::move(name)), result(std::make_shared<AsyncOpResult>())
{
}

// The default only waits a frame and leaves `result` open, which counts as a failure. A state has
// to override this and complete its result.
Routine GameLoader::LoadingState::Perform()
{
    co_await NextFrame{};
}

// Reports how the state went but does not stop the sequence; ProcessStates looks at the same
// result and decides.
Routine GameLoader::LoadingState::Start()
{
    Statistics::Send("LoadStateStart", {_name});
    Log::Info("State start " + _name);
    co_await Perform();
    const bool ok = result->Completed() && result->IsSuccess();
    if (!ok)
        Log::Fatal(_name + "_Failed " + result->ErrorText());
    Statistics::Send("LoadStateEnd", {_name, ok ? "True" : "False", result->ErrorText()});
    Log::Info("State complete " + _name + " result: " + (ok ? "True" : "False"));
}

// `states` is held by reference across suspensions, so the caller must keep the vector alive and
// unchanged until the routine ends.
Routine GameLoader::LoadingState::ProcessStates(std::vector<std::unique_ptr<LoadingState>>& states,
                                                std::shared_ptr<AsyncOpResult> result)
{
    for (const auto& state : states) {
        // Progress is redirected before the state starts, so observers of the overall result see
        // the new state from its first frame.
        result->AssignProgressInfo(std::make_shared<ProxyProgressInfo>(state->result));
        co_await state->Start();
        if (!state->result->Completed() || !state->result->IsSuccess()) {
            GameError error = state->result->Error();
            // A state that returned without completing has no error of its own, so one naming the
            // state is made up for the overall result.
            result->CompleteFail(error ? std::move(error) : GameError(state->_name + " did not complete"));
            co_return;
        }
    }
    result->CompleteOk();
}

// --- GameLoader -----------------------------------------------------------------------------

void GameLoader::SetHooks(Hooks hooks)
{
    HookStore() = std::move(hooks);
}

const GameLoader::Hooks& GameLoader::GetHooks()
{
    return HookStore();
}

// The sources are asked in order of authority: the hook, then the game controller, and only
// without both the active scene's name. With no loader either, the answer is false.
bool GameLoader::IsInMainMenu()
{
    if (const auto& inMenu = HookStore().isInMainMenu)
        return inMenu();
    if (GameController* flow = GameController::Instance())
        return flow->CurrentState() == GameController::State::MainMenu;
    GameLoader* loader = _current.Get();
    return loader && loader->GetEngine().Scenes().ActiveScene().Name() == "MainMenu";
}

const std::string& GameLoader::SESSION_ID()
{
    // Made once per process, so a reload keeps the same session id.
    static const std::string id = RandomGuid(GuidForm::Digits);
    return id;
}

bool GameLoader::AllowDebugFeatures()
{
    return PlayerInfo::Load().DebugFeatures();
}

void GameLoader::SetGateResponse(const GateServer::GateResponse& reply)
{
    _nid.store(reply.nid, std::memory_order_release);
    _gateResponse = reply;
}

void GameLoader::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("floatingText", floatingText);
    visitor.Field("maintenanceScreen", maintenanceScreen);
    visitor.Field("silentAuth", silentAuth);
    visitor.Field("errorPopup", errorPopup);
}

void GameLoader::OnLog(std::string_view message, Log::Severity severity)
{
    // Whatever is not debug, info or warning counts as an error and is also sent to the statistics
    // as "Fatal".
    switch (severity) {
    case Log::Severity::Debug:
    case Log::Severity::Info: EngineLog::Log(message); break;
    case Log::Severity::Warning: EngineLog::LogWarning(message); break;
    default:
        EngineLog::LogError(message);
        Statistics::SendBig("Fatal", std::string(message), {});
        break;
    }
}

void GameLoader::OnWake()
{
    _current = Ref<GameLoader>(this);
    // Made on wake rather than on start, because GameLoadUI wraps this result in its own OnStart.
    _loadResult = std::make_shared<AsyncOpResult>();
    (void)SESSION_ID();
    Log::SetLogMethod(&GameLoader::OnLog);
    GameContext& context = GameContext::Instance();
    if (context.Has<IDeviceInfo>())
        if (IDeviceInfo* device = context.Get<IDeviceInfo>()) {
            GetEngine().Time().SetTargetFrameRate(device->RefreshRate());
            device->SetVSyncCount(0);
        }
    // The handlers capture `this`, so the tokens are kept and the subscriptions have to end before
    // the loader is gone.
    _exceptionToken = VantorExceptionDispatcher::OnException().Subscribe(
        [this](std::string_view condition, std::string_view stackTrace) { OnException(condition, stackTrace); });
    _warningsToken = VantorExceptionDispatcher::OnWarnings().Subscribe(
        [this](std::string_view condition, std::string_view stackTrace) { OnWarnings(condition, stackTrace); });
    _hooked = true;
    // The client configuration object, once the main bundle's configuration has been read.
    _clientInfoToken = RManager::OnClientGameInfo().Subscribe([this](const std::string& text) {
        // Only stored here; InstallGameInfo parses it after the states have finished. The template
        // is created just once, as long as no UIGameInfo is present.
        _clientInfo = text;
        if (!UIGameInfo::current)
            GetEngine().Instantiate(ClientConfigTemplate);
    });
    GameSession::PreserveOnLoad(Owner());
    // The built-in texts come before any bundle and before the loading screen's own objects
    // wake (they follow the loader in the scene), so that screen and the error screens have
    // their texts. Once per process: a reload finds them in place.
    static bool builtInAdded = false;
    if (!builtInAdded) {
        builtInAdded = true;
        AddBuiltInLocalization();
    }
}

void GameLoader::AddBuiltInLocalization()
{
    const IAssetSource& resources = GetEngine().AssetBackend();
    if (std::optional<LocalizationObject> table = LocalizationObject::LoadFromResources(
            [&resources](std::string_view path) { return resources.ReadText(path); })) {
        // A table that cannot be baked costs only the built-in texts: the exception becomes a
        // warning and loading goes on.
        try {
            LocalizationService::Instance().Add(table->Bake());
        } catch (const std::invalid_argument& e) {
            Log::Warning(std::string("The built-in localization table is not usable: ") + e.what());
        }
    }
}

void GameLoader::OnStart()
{
    // An exception caught between wake and start may already have shut reporting down and asked
    // for the error popup; loading must not begin behind it.
    if (IsShutdown())
        return;
    StartRoutine(PerformLoading());
}

void GameLoader::Unhook()
{
    // The flag makes a second call harmless and covers a loader destroyed before it woke, whose
    // tokens were never set.
    if (!_hooked)
        return;
    _hooked = false;
    VantorExceptionDispatcher::OnException().Unsubscribe(_exceptionToken);
    VantorExceptionDispatcher::OnWarnings().Unsubscribe(_warningsToken);
}

void GameLoader::OnDestroyed()
{
    Unhook(); // nothing more once reporting was shut down: the hooks are gone already
    RManager::OnClientGameInfo().Unsubscribe(_clientInfoToken);
    // The pointer is cleared only if it still refers to this loader's own data, which dies with
    // it; another owner's stays in place. `_current` below follows the same rule.
    if (GameInfo::Current() == &_gameInfo)
        GameInfo::SetCurrent(nullptr);
    if (_current.Get() == this)
        _current = {};
    Log::SetLogMethod({});
}

std::vector<std::unique_ptr<GameLoader::LoadingState>> GameLoader::MakeStates()
{
    // The order here is the order of execution, and a failed state keeps all later ones from
    // starting. Moving a state up makes it run without what its predecessors prepare.
    std::vector<std::unique_ptr<LoadingState>> states;
    states.push_back(std::make_unique<PlatformInit>());
    states.push_back(std::make_unique<AuthenticateWithSavedAuth>(*this));
    states.push_back(std::make_unique<GateInit>(*this));
    states.push_back(std::make_unique<Authenticating>(*this));
    states.push_back(std::make_unique<UpdateApplication>(*this));
    states.push_back(std::make_unique<LoadGameDataConfig>(*this));
    states.push_back(std::make_unique<LoadMissingBundles>());
    states.push_back(std::make_unique<LoadGameData>());
    states.push_back(std::make_unique<ABTestInit>());
    states.push_back(std::make_unique<WaitAllReady>(GetEngine()));
    return states;
}

Routine GameLoader::PerformLoading()
{
    if (const auto& start = HookStore().loadStart)
        start();
    else if (GameController* flow = GameController::Instance())
        flow->NotifyLoadStart();
    // Kept in a member because ProcessStates works on a reference to the list across many frames.
    _states = MakeStates();
    co_await LoadingState::ProcessStates(_states, _loadResult);
    // Missing game info turns a successful load into a failure. `_loadResult` itself stays
    // successful, so this path has to return before the check below.
    if (_loadResult->IsSuccess() && !InstallGameInfo()) {
        Fail(GameError(GameInfoError));
        co_return;
    }
    if (_loadResult->IsSuccess()) {
        if (const auto& complete = HookStore().loadComplete)
            complete();
        else if (GameController* flow = GameController::Instance())
            flow->NotifyLoadComplete();
        else
            GetEngine().Scenes().LoadScene("MainMenu");
    } else {
        Fail(_loadResult->Error());
    }
}

bool GameLoader::InstallGameInfo()
{
    // Read once the catalogue is set up: the configuration names its mana table by id.
    boost::system::error_code error;
    // The error-code form does not throw on bad text. An empty or broken configuration leaves
    // `table` null and ends in the warning below.
    const boost::json::value config = boost::json::parse(_clientInfo, error);
    const boost::json::value* table = !error && config.is_object() ? config.as_object().if_contains("manaPoolData") : nullptr;
    if (!table || !table->is_string()) {
        Log::Warning("ClientGameInfo names no mana table");
        return false;
    }
    _gameInfo.manaPoolData = DataObjectDatabase::GetShared<ManaPoolData>(std::string_view(table->as_string()));
    if (!_gameInfo.manaPoolData) {
        Log::Warning("ClientGameInfo: no mana table " + std::string(table->as_string()) + " in the game data");
        return false;
    }
    // Awake runs only once the mana table is in place, so neither failure path above reaches it.
    _gameInfo.Awake();
    return true;
}

void GameLoader::ShowMessage(const std::string& message)
{
    FloatingText::Launch(GetEngine(), floatingText.path, message, Colour{0, 1, 0, 1}, {0, 0, 0},
                         FloatingText::Effect::none, FloatingText::LayerFloatingText, false, 1.5f);
}

void GameLoader::ShowError(const std::string& text)
{
    SceneObject* popup = errorPopup.Empty() ? nullptr : GetEngine().Instantiate(errorPopup.path);
    if (!popup)
        return;
    if (auto* textPopup = popup->Get<TextPopupUI>())
        textPopup->Setup(text, nullptr);
}

void GameLoader::Shutdown()
{
    (void)ShutdownOnce();
}

bool GameLoader::ShutdownOnce()
{
    // The first caller shuts down; a hook on another thread racing it returns at once (it must
    // not wait for this one: the hooks' removal below waits for hooks running elsewhere).
    if (_shutdown.exchange(true, std::memory_order_acq_rel))
        return false;
    // The hooks go first: OnWarnings sends statistics without checking for shutdown, so none may
    // still be running when Statistics is disposed.
    VantorExceptionDispatcher::Shutdown();
    Statistics::Dispose();
    if (const auto& stop = HookStore().stopCrashReporting)
        stop();
    return true;
}

void GameLoader::Fail(const GameError& error)
{
    Shutdown();
    Log::Fatal("Loading failed " + error.Code());
    // The error code alone picks the screen: maintenance gets its own scene, anything else the
    // popup with the user's text.
    if (error.Code() == "ERR::ServerMaintenance")
        ShowMaintenanceScreen();
    else
        ShowError(error.ToUserMessage());
}

void GameLoader::OnWarnings(std::string_view condition, std::string_view stackTrace)
{
    Statistics::SendBig("Warning", std::string(condition) + "\n" + std::string(stackTrace), {});
}

void GameLoader::OnException(std::string_view condition, std::string_view stackTrace)
{
    if (IsShutdown())
        return;
    // An owned copy is needed because the lambda below runs later on the main thread, when the two
    // views may no longer be valid.
    const std::string text = "Unhandled " + std::string(condition) + ": " + std::string(stackTrace);
    // Logged before ShutdownOnce, since OnLog passes the text on to Statistics, which the shutdown
    // disposes.
    Log::Fatal(text);
    if (!ShutdownOnce())
        return; // another thread's exception came first and shows its popup
    // The popup is made on the main thread, by whichever loader is current then; without a
    // dispatcher (the host going down meanwhile) there is no main loop left to show it.
    VantorMainThreadDispatcher::InvokeOnInstance([text] {
        if (GameLoader* loader = _current.Get())
            loader->ShowError(text);
    });
}

void GameLoader::ShowMaintenanceScreen()
{
    GameLoader* loader = _current.Get();
    // The flag covers the time while the scene is still loading and the lookup by name may not
    // find it yet; without it a second call could load it twice.
    if (!loader || loader->_maintenanceRequested || loader->GetEngine().Scenes().GetSceneByName("maintenance"))
        return;
    loader->_maintenanceRequested = true;
    Engine& engine = loader->GetEngine();
    // The load finishes later and the loader may be destroyed by then. The Ref then yields null
    // and the callback leaves, where a raw pointer would dangle.
    Ref<GameLoader> owner(loader);
    engine.Scenes().LoadScene("maintenance", LoadSceneMode::Additive)->OnDone([owner](const SceneOperation& op) {
        GameLoader* current = owner.Get();
        if (!current || op.GetState() != SceneOperation::State::Succeeded || !op.LoadedScene())
            return;
        Engine& e = current->GetEngine();
        Scene& scene = *op.LoadedScene();
        // The new scene becomes active before the others are unloaded, so the active scene is not
        // one of those going away.
        e.Scenes().SetActiveScene(scene);
        current->StartRoutine(UnloadAllScenes(e, {"maintenance"}));
        SceneObject* screen =
            current->maintenanceScreen.Empty() ? nullptr : e.Instantiate(current->maintenanceScreen.path);
        if (!screen)
            return;
        if (auto* ui = screen->Get<MaintenanceUI>())
            ui->Setup("Maintenance", LocalizationUtility::LocalizeKey("ERR::ServerMaintenance"), nullptr);
        // Only a root object is moved to the maintenance scene; one with a parent stays where its
        // parent is.
        if (!screen->GetTransform().Parent())
            e.Scenes().MoveObjectToScene(*screen, scene);
    });
}

Routine GameLoader::UnloadAllScenes(Engine& engine, std::vector<std::string> exceptions)
{
    // The names are copied first because unloading changes the engine's list while this routine is
    // suspended between frames.
    std::vector<std::string> names;
    for (Scene* scene : engine.Scenes().LoadedScenes())
        names.push_back(scene->Name());
    for (const std::string& name : names) {
        if (std::find(exceptions.begin(), exceptions.end(), name) != exceptions.end())
            continue;
        std::shared_ptr<SceneOperation> op = engine.Scenes().UnloadScene(name);
        if (!op)
            continue;
        // Each unload is waited for before the next begins, so the routine ends only when the
        // scenes it unloaded are gone.
        while (!op->IsDone())
            co_await NextFrame{};
    }
}

void GameLoader::Reload()
{
    GameLoader* loader = _current.Get();
    if (!loader)
        return;
    Engine& engine = loader->GetEngine();
    // Cleared at once, so static calls made while the scenes unload no longer reach the old
    // loader.
    _current = {};
    // Started on the engine rather than the loader, which may be destroyed on the way. The engine
    // is passed as a parameter, not captured: the coroutine keeps its parameters, while captures
    // would die with the temporary lambda.
    engine.Routines().Start([](Engine& e) -> Routine {
        co_await UnloadAllScenes(e, {});
        GameSession::Destroy();
        e.Scenes().LoadScene("LoadingScene");
    }(engine));
}

} // namespace qel
