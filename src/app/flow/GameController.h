#pragma once

// The client's application flow: whether it is loading, in the main menu, looking for a match,
// connecting to a battle or in one. It starts every kind of battle, ends battles, takes the
// client back to the main menu and announces each change with OnStateChanged.
//
// Ownership: the client session makes one and keeps it for the whole run; `Instance()` is that
// one (none before it is made or after it is gone). The engine, the device info and the
// matchmaking controller it is given are the host's and outlive it. An online start's
// NetworkBattleStarter is held by the backend call and by this controller (the latest only);
// a reply or a session callback that arrives for an older start, or after this controller is
// gone, does nothing.
//
// Threads: main thread only. The matchmaking pushes reach it through the main-thread
// dispatcher. Listeners' exceptions are not caught.

#include "app/flow/IBattleSession.h"
#include "app/flow/IMatchmakingFlow.h"
#include "foundation/core/Event.h"
#include "battle/view/BattleCustomization.h"
#include "net/holder/MatchInfoData.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class AbilityExecutorProvider;
class CardDescription;
class Engine;
class GameError;
class IDeviceInfo;
class MainThreadClockService;
class MatchmakingController;
class NetworkBattleStarter;
struct AIBotConfig;

class GameController final : public IMatchmakingFlow {
public:
    enum class State : std::int32_t {
        None = 0,
        Loading = 1,
        MainMenu = 2,
        FindingMatch = 3,
        StartingBattle = 4,
        Battle = 5,
        OpeningMainMenu = 6,
    };
    static const char* StateName(State state);

    // The scene that is the main menu.
    static constexpr const char* FIRST_SCENE = "MainMenu";

    using Deck = std::vector<const CardDescription*>;

    // What the flow drives. Each piece may be left out where a host has none; the flow then
    // skips that step.
    struct Services {
        Engine* engine = nullptr;                  // scene loads and the camera's fades
        IDeviceInfo* device = nullptr;             // screen sleep
        MatchmakingController* matchmaking = nullptr;  // listening and cancelling
        std::string mainMenuScene = FIRST_SCENE;   // tests load a scene of their own
        // The end of the boot: the player's settings and data. Default: PlayerGameSettings::Load
        // and PlayerDataController::Instance().Init().
        std::function<void()> loadPlayerState;
        // The battle starters of the offline battles. A training start installs its in-process
        // authority; the campaign's returns its game object (the battle's data).
        std::function<void(const Deck&, const BattleCustomization&, const AIBotConfig&)> startBotGame;
        std::function<std::any(const Deck&, const BattleCustomization&, const std::any& mission)> startCampaignGame;
        std::function<void(const std::any& battle)> startTutorialBattle;
        // The online battle session, one per start.
        std::function<std::unique_ptr<IBattleSession>()> makeBattleSession;
        // Default: UI::ShowError.
        std::function<void(const GameError&)> showError;
    };

    explicit GameController(Services services);
    ~GameController() override;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // The live controller, or null.
    static GameController* Instance() { return _instance; }

    State CurrentState() const { return _state; }
    Event<State> OnStateChanged;
    // The data the finished battle was started with: the AIBotConfig* of a training battle, the
    // campaign's game object, the tutorial's battle or the MatchMakingResult of an online one.
    Event<const std::any&> OnBattleCompleted;
    // What the current battle was started with; empty outside a battle.
    const std::any& CurrentBattleData() const { return _currentBattleData; }

    // The matchmaking controller, when it is made after the flow.
    void SetMatchmaking(MatchmakingController* matchmaking) { _services.matchmaking = matchmaking; }
    // Null when the host has none.
    MatchmakingController* Matchmaking() const { return _services.matchmaking; }

    bool CanStartBattle() const;
    // Each start does nothing (and reports nothing) unless CanStartBattle. The bot configuration
    // is catalogue data that outlives the battle; its address is the battle's data.
    void StartBotBattle(const Deck& selectedCards, const BattleCustomization& customization,
                        const AIBotConfig& botConfig);
    void StartCampaignBattle(const Deck& selectedCards, const BattleCustomization& customization,
                             const std::any& mission);
    void StartTutorialBattle(const std::any& battle);
    // With predefined match data no "match.info" call is made.
    void StartMMBattle(const MatchMakingResult& mmResult, std::optional<MatchInfoData> predefinedMatchInfo);
    void StartMMBattle(const MatchMakingResult& mmResult) override { StartMMBattle(mmResult, std::nullopt); }

    // FinishBattle, then ShowMainMenu.
    void CompleteBattle();
    // Disposes the board view and the battle authority, clears the opponent and raises
    // OnBattleCompleted once with the battle's data (nothing without data).
    void FinishBattle();

    void FindingMatch() override;
    // Unless in a battle: the overlay goes and the state is MainMenu.
    void SetDefaultState() override;
    // Asks the server to stop the search; the state moves when its push comes.
    void CancelFindMatch();

    void NotifyLoadStart();
    void NotifyLoadComplete();
    // Hides the overlay, opens the menu scene (once while it is loading) and plays the menu music.
    void ShowMainMenu();

private:
    friend class NetworkBattleStarter;

    void SetState(State newState);
    void InitEnv();
    void OpenMainMenuAsync();
    void LoadMainMenuScene();
    void OnBattleStarted(std::any data);
    // An offline start ends the latest online one, so its late callbacks change nothing.
    void DropOnlineStart();
    void ShowError(const GameError& error);

    static inline GameController* _instance = nullptr;

    Services _services;
    State _state = State::None;
    std::any _currentBattleData;
    // The latest online start, until an offline start follows it; earlier ones are ignored when
    // they call back.
    std::shared_ptr<NetworkBattleStarter> _networkStarter;
    // Starters and scene loads hold it weakly: a call after this controller is gone does nothing.
    std::shared_ptr<GameController*> _self;
    std::unique_ptr<MainThreadClockService> _clock;
    std::unique_ptr<AbilityExecutorProvider> _abilityExecutors;
};

} // namespace qel
