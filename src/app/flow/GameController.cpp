/*
 * Keeps the application's state and moves it between loading, menu, search and battle. The load
 * notifications set up the environment and the player state, then open the menu, whose scene loads
 * asynchronously. Training, campaign and tutorial starts run a service from Services and end in
 * OnBattleStarted, while an online match goes through a NetworkBattleStarter. CompleteBattle tears
 * the battle down and leads back to the menu. Callbacks that may outlive the controller reach it
 * through the shared cell _self, which the destructor empties.
 */
#include "app/flow/GameController.h"
#include "app/messages/BattleCompleteServices.h"

#include "app/flow/MatchmakingController.h"
#include "app/flow/NetworkBattleStarter.h"
#include "app/settings/PlayerGameSettings.h"
#include "app/state/PlayerDataController.h"
#include "battle/view/CameraController.h"
#include "battle/view/IBoardUI.h"
#include "bots/AIBotConfig.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameError.h"
#include "foundation/core/Log.h"
#include "foundation/time/MainThreadClockService.h"
#include "net/holder/Player.h"
#include "platform/device/IDeviceInfo.h"
#include "rules/abilities/AbilityExecutorProvider.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "ui/facade/UI.h"
#include "ui/loading/Loading.h"
#include "ui/sound/SoundBehaviour.h"

#include <stdexcept>
#include <utility>

namespace qel {

const char* GameController::StateName(State state)
{
    switch (state) {
    case State::None: return "None";
    case State::Loading: return "Loading";
    case State::MainMenu: return "MainMenu";
    case State::FindingMatch: return "FindingMatch";
    case State::StartingBattle: return "StartingBattle";
    case State::Battle: return "Battle";
    case State::OpeningMainMenu: return "OpeningMainMenu";
    }
    return "None";
}

GameController::GameController(Services services)
    : _services(std::move(services)), _self(std::make_shared<GameController*>(this))
{
    // Only one controller may exist at a time. A throwing constructor runs no destructor, so the
    // existing instance stays registered.
    if (_instance)
        throw std::logic_error("GameController is already instantiated");
    _instance = this;
}

GameController::~GameController()
{
    *_self = nullptr;
    // By now the shared cell holds null, so anything that still has it, such as a late scene
    // callback, finds no controller.
    _networkStarter.reset();
    GameEnvironment& env = Player::Environment();
    // The environment holds plain pointers to objects owned here. Each is cleared only if it is
    // still ours, so a replacement set by others survives.
    if (_clock && env.clockService == _clock.get())
        env.clockService = nullptr;
    if (_abilityExecutors && env.abilityExecutorProvider == _abilityExecutors.get())
        env.abilityExecutorProvider = nullptr;
    Loading::Hide(this);
    _instance = nullptr;
}

// Announces each call, even when the state stays the same. Matchmaking starts listening before
// _state changes, so code run from there still sees the old state, while OnStateChanged listeners
// see the new one.
void GameController::SetState(State newState)
{
    EngineLog::Log(std::string("GameController.SetState ") + StateName(_state) + " -> " + StateName(newState));
    if (_services.device)
        _services.device->SetScreenSleep(newState == State::MainMenu ? IDeviceInfo::ScreenSleep::SystemSetting
                                                                     : IDeviceInfo::ScreenSleep::NeverSleep);
    if (newState == State::MainMenu && _services.matchmaking)
        _services.matchmaking->StartListeningMM();
    _state = newState;
    OnStateChanged.Raise(newState);
}

bool GameController::CanStartBattle() const
{
    // FindingMatch is included because a found match starts its battle from the search.
    return _state == State::MainMenu || _state == State::FindingMatch;
}

void GameController::NotifyLoadStart()
{
    GameError::RegisterErrors();
    SetState(State::Loading);
}

void GameController::NotifyLoadComplete()
{
    // The clock and the ability executors are in place before the player state loads, and the menu
    // opens only after both.
    InitEnv();
    if (_services.loadPlayerState) {
        _services.loadPlayerState();
    } else {
        PlayerGameSettings::Load();
        PlayerDataController::Instance().Init();
    }
    ShowMainMenu();
}

void GameController::InitEnv()
{
    // The boards of the last run are gone by now (a reload ends them before the load completes).
    _clock = std::make_unique<MainThreadClockService>();
    _abilityExecutors = std::make_unique<AbilityExecutorProvider>();
    GameEnvironment& env = Player::Environment();
    env.clockService = _clock.get();
    env.abilityExecutorProvider = _abilityExecutors.get();
}

void GameController::ShowMainMenu()
{
    Loading::Hide(this);
    OpenMainMenuAsync();
    MusicBehaviour::StartMainMenu();
}

// Loads the menu scene and enters MainMenu only once the load has succeeded. Calls made meanwhile
// return at the first test, so one load runs at a time.
void GameController::OpenMainMenuAsync()
{
    if (_state == State::OpeningMainMenu)
        return;
    // Set directly: not announced, no log line, the screen sleep as it was.
    const State before = _state;
    _state = State::OpeningMainMenu;
    Engine* engine = _services.engine;
    if (!engine) {
        // A host without scenes: the menu is there at once.
        SetState(State::MainMenu);
        return;
    }
    CameraController* camera = nullptr;
    if (Camera* main = engine->MainCamera())
        camera = main->Owner().GetInParent<CameraController>();
    // The load can start and finish after this controller is gone. Both callbacks therefore hold
    // the cell weakly and check that it exists and still points to a controller.
    std::weak_ptr<GameController*> weak = _self;
    auto load = [weak, before] {
        const auto self = weak.lock();
        if (!self || !*self)
            return;
        GameController& controller = **self;
        const std::shared_ptr<SceneOperation> op =
            controller._services.engine->Scenes().LoadScene(controller._services.mainMenuScene);
        op->OnDone([weak, before](const SceneOperation& done) {
            const auto self = weak.lock();
            if (!self || !*self)
                return;
            GameController& controller = **self;
            if (done.GetState() == SceneOperation::State::Succeeded) {
                controller.SetState(State::MainMenu);
                return;
            }
            // Left in OpeningMainMenu, no later ShowMainMenu would try again.
            EngineLog::LogError("GameController: the main menu did not load: " + done.Error());
            // Restored only if nothing else has changed the state meanwhile. After a battle, for
            // example, `before` is Battle; a failed load returns to it, and the next ShowMainMenu
            // passes the test at the top again.
            if (controller._state == State::OpeningMainMenu)
                controller._state = before;
        });
    };
    // With a camera controller the load is handed over for it to run; without one it starts at
    // once.
    if (camera)
        camera->OnSceneChange(std::move(load));
    else
        load();
}

void GameController::StartBotBattle(const Deck& selectedCards, const BattleCustomization& customization,
                                    const AIBotConfig& botConfig)
{
    if (!CanStartBattle())
        return;
    if (!_services.startBotGame) {
        Log::Warning("GameController: no training battles in this client");
        return;
    }
    // Dropped only after the state and service tests, so a refused start leaves a pending online
    // start alone.
    DropOnlineStart();
    _services.startBotGame(selectedCards, customization, botConfig);
    // The bot configuration is catalogue data, alive for the whole run.
    OnBattleStarted(std::any(&botConfig));
}

void GameController::StartCampaignBattle(const Deck& selectedCards, const BattleCustomization& customization,
                                         const std::any& mission)
{
    if (!CanStartBattle())
        return;
    if (!_services.startCampaignGame) {
        Log::Warning("GameController: no campaign battles in this client");
        return;
    }
    DropOnlineStart();
    // The service runs first and its return value becomes the battle data that OnBattleCompleted
    // later passes on.
    OnBattleStarted(_services.startCampaignGame(selectedCards, customization, mission));
}

void GameController::StartTutorialBattle(const std::any& battle)
{
    if (!CanStartBattle())
        return;
    if (!_services.startTutorialBattle) {
        Log::Warning("GameController: no tutorial battles in this client");
        return;
    }
    DropOnlineStart();
    _services.startTutorialBattle(battle);
    OnBattleStarted(battle);
}

// Does not enter Battle itself: the state stays as it is until the online start gets that far. A
// new match replaces the starter of an earlier one.
void GameController::StartMMBattle(const MatchMakingResult& mmResult, std::optional<MatchInfoData> predefinedMatchInfo)
{
    if (!CanStartBattle())
        return;
    Player::EnemyData().SetId(mmResult.enemyId);
    _networkStarter = std::make_shared<NetworkBattleStarter>(_self, mmResult, std::move(predefinedMatchInfo));
    // Held here as well: Start may end the start at once (no backend client), which drops nothing.
    const std::shared_ptr<NetworkBattleStarter> starter = _networkStarter;
    starter->Start();
}

void GameController::DropOnlineStart()
{
    // An earlier online start that gave up or was abandoned (its session and its late callbacks
    // go with it): a battle of it beginning after all would take this battle's place.
    _networkStarter.reset();
}

// `data` must hold a value: FinishBattle takes an empty one to mean that no battle is running and
// raises no OnBattleCompleted. It is stored before SetState, so a listener that finishes the
// battle at once already finds it.
void GameController::OnBattleStarted(std::any data)
{
    _currentBattleData = std::move(data);
    // The result panel's pulls, ratings and way back.
    BattleCompleteServices::EnsureRegistered();
    Loading::Hide(this);
    SetState(State::Battle);
    MusicBehaviour::StartBattle();
}

void GameController::CompleteBattle()
{
    FinishBattle();
    ShowMainMenu();
}

// Can be called with no battle running, since the view, the server and the data are each tested.
// Listeners of OnBattleCompleted run last, when the server is unset and the enemy data cleared, so
// what they need of the battle has to come from the event's data.
void GameController::FinishBattle()
{
    if (UI::IBoardUI* view = UI::BoardUI())
        view->Dispose();
    // The local shared pointer keeps the server alive until its Dispose has returned, whatever
    // that call releases.
    if (std::shared_ptr<IBattleServerInterface> server = Player::BattleServer()) {
        server->Dispose();
        Player::SetBattleServer(nullptr);
    }
    Player::EnemyData().Clear();
    if (_currentBattleData.has_value()) {
        // Taken before the raise, so a listener that finishes the battle again raises nothing.
        const std::any data = std::exchange(_currentBattleData, std::any());
        OnBattleCompleted.Raise(data);
    }
}

void GameController::FindingMatch()
{
    SetState(State::FindingMatch);
}

void GameController::SetDefaultState()
{
    // A move to the menu that arrives during a battle is ignored, so the battle ends only through
    // FinishBattle. Otherwise just the state changes; no scene is loaded.
    if (_state == State::Battle)
        return;
    Loading::Hide(this);
    SetState(State::MainMenu);
}

void GameController::CancelFindMatch()
{
    // Only passes the request on; the state remains FindingMatch until a later move changes it.
    if (_services.matchmaking)
        _services.matchmaking->CancelFindMatch();
}

void GameController::ShowError(const GameError& error)
{
    if (_services.showError)
        _services.showError(error);
    else
        UI::ShowError(error);
}

} // namespace qel
