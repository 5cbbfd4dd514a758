/*
 * Drives GameController through boot, menu, search, battle and back, with recorders in place of
 * the services that start battles and show errors. The fixture wires those recorders in MakeFlow,
 * while the menu scene really loads on an Engine with in-memory assets, so a test has to step
 * frames before the menu is open. An online start leaves its callbacks in a SessionRecord, and the
 * test fires them to play a connect, a beginning or a give-up. Player and Loading are
 * process-wide, so the fixture resets them around its flows. The last tests take the match data
 * from the test backend instead of passing it in.
 */
#include "app/flow/GameController.h"

#include "app/flow/NetworkBattleStarter.h"
#include "battle/view/CameraController.h"
#include "battle/view/IBoardUI.h"
#include "bots/AIBotConfig.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/fakes/MemoryAssetSource.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameError.h"
#include "foundation/http/HttpClient.h"
#include "net/holder/Player.h"
#include "net/mainserver/IMainServerInterface.h"
#include "platform/fakes/FakeDeviceInfo.h"
#include "rules/actions/IAction.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "ui/loading/Loading.h"
#include "ui/sound/SoundBehaviour.h"

#include "app/support/ClientSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qel {
namespace {

using State = GameController::State;
using Sleep = IDeviceInfo::ScreenSleep;

// Every battle session the flow made, with what it was started with; the test plays the
// session's side through the callbacks.
struct SessionRecord {
    int starts = 0;
    MatchInfoData match;
    // Kept after Start so that a test can fire them at any moment, even when the flow has moved on
    // to another battle; the tests of late callbacks depend on it.
    IBattleSession::Callbacks callbacks;
};

// Holds only a reference to a record the fixture owns, so the callbacks stay callable whatever the
// flow does with the session itself.
class FakeBattleSession final : public IBattleSession {
public:
    explicit FakeBattleSession(SessionRecord& record) : _record(record) {}
    void Start(const MatchInfoData& matchInfo, Callbacks callbacks) override
    {
        ++_record.starts;
        _record.match = matchInfo;
        _record.callbacks = std::move(callbacks);
    }

private:
    SessionRecord& _record;
};

// A battle authority and a board view that write their disposal into one shared order.
class OrderedBattleServer final : public IBattleServerInterface {
public:
    explicit OrderedBattleServer(std::vector<std::string>& order) : _order(order) {}
    void ClientReady(const DeckCardList&, std::shared_ptr<IServerCallResult>) override {}
    void PlayCard(const Card&, const GameEntity*, std::shared_ptr<IServerCallResult>) override {}
    void EndTurn(int, std::shared_ptr<IServerCallResult>) override {}
    void Mulligan(const Hero&, const Card*, std::shared_ptr<IServerCallResult>) override {}
    void Surrender(std::shared_ptr<IServerCallResult>) override {}
    void SendUserMessage(const std::string&, std::shared_ptr<IServerCallResult>) override {}
    ServerState GetState() override { return ServerState::Connected; }
    std::string GetBattleId() override { return "b1"; }
    // Only notes the call and leaves Player's battle server set, so a null Player::BattleServer()
    // after a battle is not this class's doing.
    void Dispose() override { _order.push_back("battle server disposed"); }
    void Reconnect() override {}

private:
    std::vector<std::string>& _order;
};

// Getters that may return nothing do so; the two that must return a reference have no object to
// give and throw, so a flow that began to use them would fail the test.
class OrderedBoardView final : public UI::IBoardUI {
public:
    explicit OrderedBoardView(std::vector<std::string>& order) : _order(order) {}
    Board* AttachedBoard() const override { return nullptr; }
    InputVector3 ScreenToWorldPoint(const InputVector3& p) const override { return p; }
    int ScreenWidth() const override { return 0; }
    std::optional<InputVector3> WorldPositionOf(const GameEntity&) const override { return std::nullopt; }
    void AttachBoard(Board*) override {}
    void ShowMessagePopup(const std::string&) override {}
    void AddCallOnUpdate(std::function<void()>) override {}
    void RefreshAll() override {}
    void Dispose() override
    {
        _order.push_back("board view disposed");
        // Takes the view out of the global slot, because the test keeps it on the stack and
        // nothing else there unregisters it before it goes out of scope.
        UI::SetBoardUI(nullptr);
    }
    UI::UnitPlacement CalcUnitPosition(GameEntityUI&, std::int32_t, std::int32_t) override { return {}; }
    HandUI* GetHand(CardSide) override { return nullptr; }
    Widget* GetHero(CardSide) override { return nullptr; }
    const std::vector<std::unique_ptr<IAction>>& PendingActions() const override { return _pending; }
    void AddPendingAction(std::unique_ptr<IAction>) override {}
    BoardUIConfig& Config() override { throw std::logic_error("no config"); }
    EntityViewMap<GameEntityUI>& EntityViews() override { throw std::logic_error("no views"); }

private:
    std::vector<std::string>& _order;
    std::vector<std::unique_ptr<IAction>> _pending;
};

// Counts the backend calls the flow queues and never answers them.
class CountingMainServer final : public IMainServerInterface {
public:
    void AddRequest(RequestFields fields, std::shared_ptr<IServerCallResult>, const ResponseType*) override
    {
        // Keeps the second half of the first field as the entry; a request without fields still
        // adds an empty one, so the size of the list is the number of calls.
        calls.push_back(fields.empty() ? "" : fields.front().second);
    }
    std::int64_t CurrentServerTime() const override { return 0; }
    std::vector<std::string> calls;
};

// Installs a fresh process registry when it goes out of scope.
struct ContextReset {
    ~ContextReset() { GameContext::SetInstance(nullptr); }
};

// The services and event handlers capture this and write into the members below, so no flow may
// outlive the fixture's records.
class GameControllerTest : public ::testing::Test {
protected:
    GameControllerTest()
    {
        auto source = std::make_unique<MemoryAssetSource>();
        // The only scene there is: the menu name "FlowTestMenu" finds this entry, and another name
        // such as "Missing" fails to load.
        source->Set("scenes/FlowTestMenu.json", R"({"objects": [{"name": "Menu"}]})");
        EngineBackends backends;
        backends.assets = std::move(source);
        engine = std::make_unique<Engine>(std::move(backends));
        loads = engine->Scenes().SceneLoaded().Subscribe([this](Scene&, LoadSceneMode) { ++menuLoads; });
        logToken = EngineLog::LogMessageReceivedThreaded().Subscribe(
            [this](std::string_view message, std::string_view, EngineLog::LogType) {
                // Keeps just the flow's transition lines out of the whole log. The message is a
                // view, so it is copied into a string of its own.
                if (message.starts_with("GameController.SetState"))
                    stateLines.emplace_back(message);
            });

        MakeFlow();
    }
    ~GameControllerTest() override
    {
        // The flow goes first, by hand: the record vectors are declared after it and would
        // otherwise be destroyed before it, leaving its handlers to write into dead members.
        flow.reset();
        Player::SetBattleServer(nullptr);
        Player::SetMainServer(nullptr);
        Player::EnemyData().Clear();
        Loading::HideAll();
        // The log event is process-wide and its handler captures this, so a subscription left
        // behind would call into a destroyed fixture.
        EngineLog::LogMessageReceivedThreaded().Unsubscribe(logToken);
        engine->Scenes().SceneLoaded().Unsubscribe(loads);
    }

    // A new flow (the old one goes first) whose starters and sessions this test records.
    void MakeFlow(std::string mainMenuScene = "FlowTestMenu")
    {
        // Only the flow, the battle server and the overlays start afresh. The records keep growing
        // across calls, so a test that loops over flows must clear them or compare with their
        // earlier size.
        flow.reset();
        Player::SetBattleServer(nullptr);
        Loading::HideAll();
        GameController::Services services;
        services.engine = engine.get();
        services.device = &device;
        services.mainMenuScene = std::move(mainMenuScene);
        services.loadPlayerState = [this] { ++playerStateLoads; };
        services.startBotGame = [this](const GameController::Deck&, const BattleCustomization&, const AIBotConfig&) {
            starts.push_back("bot");
        };
        services.startCampaignGame = [this](const GameController::Deck&, const BattleCustomization&,
                                            const std::any& mission) -> std::any {
            starts.push_back("campaign");
            // The returned value differs from the mission passed in, so a test can tell which of
            // the two became the battle's data: "mission 3" comes back as "campaign game of
            // mission 3".
            return std::string("campaign game of ") + std::any_cast<std::string>(mission);
        };
        services.startTutorialBattle = [this](const std::any&) { starts.push_back("tutorial"); };
        services.makeBattleSession = [this]() -> std::unique_ptr<IBattleSession> {
            sessions.push_back(std::make_unique<SessionRecord>());
            return std::make_unique<FakeBattleSession>(*sessions.back());
        };
        services.showError = [this](const GameError& error) { errors.push_back(error.Code()); };
        flow = std::make_unique<GameController>(std::move(services));
        // The tokens can be dropped because these events belong to the flow and end with it.
        flow->OnStateChanged.Subscribe([this](State state) { announced.push_back(state); });
        flow->OnBattleCompleted.Subscribe([this](const std::any& data) {
            order.push_back("battle completed");
            completed.push_back(data);
        });
    }

    // Scene loads finish over engine steps, not inside the call that asks for them. Three steps
    // bring the menu up when there is no camera fade; the boot test, which has one, takes five.
    void Frames(int count = 3)
    {
        for (int i = 0; i < count; ++i)
            engine->Step(1.0f / 60);
    }
    // Boot through to the loaded menu, then forget what it announced.
    void InMainMenu()
    {
        // Loops call this again on a flow that has already played a battle, so the sequence has to
        // end in the menu from there too.
        flow->NotifyLoadStart();
        flow->NotifyLoadComplete();
        Frames();
        // A failed ASSERT leaves only this helper: the clearing below is skipped and the calling
        // test carries on.
        ASSERT_EQ(flow->CurrentState(), State::MainMenu);
        // From here on the lists start with the first change the test itself makes, so they can be
        // compared whole.
        announced.clear();
        device.screenSleeps.clear();
    }
    // The overlay the flow shows, or "" when none.
    std::string Overlay() const
    {
        // Other owners' requests are passed over, so an overlay raised elsewhere does not count as
        // the flow's.
        for (const auto& request : Loading::Requests())
            if (request.owner == flow.get())
                return request.text;
        return "";
    }
    // An online start with predefined match data.
    void StartOnline()
    {
        MatchInfoData match;
        match.token = "m-1";
        // Differs from the "push.invalid:1" in the matchmaking result, so the address a session
        // receives shows which of the two the flow used.
        match.server = "127.0.0.1:9";
        flow->StartMMBattle(MatchMakingResult{"m-1", "push.invalid:1", "enemy-7"}, match);
    }

    std::unique_ptr<Engine> engine;
    FakeDeviceInfo device;
    std::unique_ptr<GameController> flow;
    std::vector<State> announced;
    std::vector<std::string> stateLines;
    // Holds the offline kinds only; an online start shows up as a new entry in sessions.
    std::vector<std::string> starts;
    std::vector<std::string> errors;
    // One list shared by the fake view, the fake battle server and the completion handler, which
    // makes their relative order checkable.
    std::vector<std::string> order;
    std::vector<std::any> completed;
    // Held by pointer because each fake session refers to its record, and the records must not
    // move when the vector grows.
    std::vector<std::unique_ptr<SessionRecord>> sessions;
    int menuLoads = 0;
    int playerStateLoads = 0;
    EventToken loads = 0;
    EventToken logToken = 0;
    // A training battle's data is the address of this object, which tests compare, so it has to
    // stay in place as long as the flow may hold it.
    AIBotConfig botConfig;
};

TEST_F(GameControllerTest, BootAnnouncesLoadingAndThenTheMainMenuOnceItsSceneLoadedBehindTheCameraFade)
{
    // With a camera controller present the menu load waits for a fade, which is why no scene has
    // loaded by the time boot returns.
    SceneObject& camera = engine->CreateObject("Main Camera");
    camera.Add<Camera>();
    camera.Add<CameraController>();

    flow->NotifyLoadStart();
    flow->NotifyLoadComplete();
    EXPECT_EQ(playerStateLoads, 1);
    EXPECT_NE(Player::Environment().clockService, nullptr);
    EXPECT_NE(Player::Environment().abilityExecutorProvider, nullptr);
    EXPECT_EQ(flow->CurrentState(), State::OpeningMainMenu);
    EXPECT_EQ(MusicBehaviour::CurrentMode(), MusicBehaviour::Mode::Main);
    // Must not queue another load: the count of one after the frames below proves that both calls
    // shared a single load.
    flow->ShowMainMenu(); // a second call while the menu loads
    EXPECT_EQ(menuLoads, 0) << "the load waits for the fade";

    Frames(5);
    EXPECT_EQ(menuLoads, 1);
    ASSERT_NE(engine->Scenes().GetSceneByName("FlowTestMenu"), nullptr);
    EXPECT_EQ(announced, (std::vector<State>{State::Loading, State::MainMenu})) << "OpeningMainMenu is never announced";
    // Going from Loading to OpeningMainMenu writes no line; that state appears only as the one
    // being left.
    EXPECT_EQ(stateLines, (std::vector<std::string>{"GameController.SetState None -> Loading",
                                                    "GameController.SetState OpeningMainMenu -> MainMenu"}));
    // Two entries for three states: passing through OpeningMainMenu leaves the screen sleep as
    // Loading set it.
    EXPECT_EQ(device.screenSleeps, (std::vector<Sleep>{Sleep::NeverSleep, Sleep::SystemSetting}));
}

TEST_F(GameControllerTest, AMenuSceneThatFailsToLoadCanBeOpenedAgain)
{
    MakeFlow("Missing");
    flow->NotifyLoadStart();
    flow->NotifyLoadComplete();
    Frames();
    // The failure puts the flow back into Loading. Had it stayed in OpeningMainMenu, the next
    // ShowMainMenu would count as a repeat during a load and do nothing.
    EXPECT_EQ(flow->CurrentState(), State::Loading);
    flow->ShowMainMenu();
    EXPECT_EQ(flow->CurrentState(), State::OpeningMainMenu) << "a new attempt starts";
    Frames();
    EXPECT_EQ(menuLoads, 0);
}

// Each kind of start, and the state it leaves behind when it is taken.
struct StartCase {
    const char* name;
    // Offline kinds are in Battle as soon as the start returns. Online stops at StartingBattle,
    // since its battle begins only when the session's onBattleStarted fires.
    State taken;
    // A plain function pointer, so the lambdas in the table cannot capture and get the fixture and
    // the flow handed in.
    void (*start)(GameControllerTest& test, GameController& flow);
};

// The table's lambdas stand outside the class, so the protected StartOnline and botConfig are
// opened up here for them.
class GameControllerStartTest : public GameControllerTest, public ::testing::WithParamInterface<StartCase> {
public:
    void Start() { GetParam().start(*this, *flow); }
    using GameControllerTest::StartOnline;
    AIBotConfig& Bot() { return botConfig; }
};

const StartCase kStarts[] = {
    {"Training", State::Battle, [](GameControllerTest& t, GameController& flow) {
         // The downcast holds because Start, in that very class, is what runs these cases and
         // passes itself as the fixture.
         flow.StartBotBattle({}, {}, static_cast<GameControllerStartTest&>(t).Bot());
     }},
    {"Campaign", State::Battle, [](GameControllerTest&, GameController& flow) {
         flow.StartCampaignBattle({}, {}, std::string("mission 3"));
     }},
    {"Tutorial", State::Battle, [](GameControllerTest&, GameController& flow) {
         flow.StartTutorialBattle(std::string("tutorial battle 1"));
     }},
    {"Online", State::StartingBattle, [](GameControllerTest& t, GameController&) {
         static_cast<GameControllerStartTest&>(t).StartOnline();
     }},
};

TEST_P(GameControllerStartTest, StartsOutsideTheMenuAndTheSearchAreIgnoredSilently)
{
    // Reaches each state the way the client does, then tries the start there.
    const std::vector<std::pair<const char*, std::function<void()>>> states = {
        {"None", [] {}},
        {"Loading", [&] { flow->NotifyLoadStart(); }},
        {"OpeningMainMenu", [&] { flow->ShowMainMenu(); }},
        {"StartingBattle", [&] { InMainMenu(); StartOnline(); }},
        {"Battle", [&] { InMainMenu(); flow->StartTutorialBattle(std::string("other")); }},
    };
    for (const auto& [name, reach] : states) {
        SCOPED_TRACE(name);
        // Each pass needs a new flow, as the ways to reach a state count from None.
        MakeFlow();
        reach();
        const State before = flow->CurrentState();
        // The records carry over between passes, and reaching Battle has itself added a "tutorial"
        // entry, so sizes are compared instead of expecting empty lists.
        const auto startsBefore = starts.size();
        const auto sessionsBefore = sessions.size();
        announced.clear();
        // A running battle already has data, so the check is that its presence does not change,
        // not that there is none.
        const bool hadData = flow->CurrentBattleData().has_value();

        Start();
        EXPECT_EQ(flow->CurrentState(), before);
        EXPECT_TRUE(announced.empty());
        EXPECT_EQ(starts.size(), startsBefore);
        EXPECT_EQ(sessions.size(), sessionsBefore);
        EXPECT_EQ(flow->CurrentBattleData().has_value(), hadData);
    }
}

TEST_P(GameControllerStartTest, StartsFromTheMenuAndFromTheSearch)
{
    for (const bool searching : {false, true}) {
        SCOPED_TRACE(searching ? "FindingMatch" : "MainMenu");
        InMainMenu();
        if (searching)
            flow->FindingMatch();
        // Drops the announcement of FindingMatch, so the list must then hold exactly one state:
        // the start goes straight to its target with no stop at the menu in between.
        announced.clear();
        Start();
        EXPECT_EQ(flow->CurrentState(), GetParam().taken);
        EXPECT_EQ(announced, std::vector<State>{GetParam().taken});
        EXPECT_EQ(device.screenSleeps.back(), Sleep::NeverSleep);
        if (GetParam().taken == State::Battle) {
            EXPECT_EQ(MusicBehaviour::CurrentMode(), MusicBehaviour::Mode::Battle);
        }
        // Ends what was started, because the second pass boots the same flow to the menu again.
        flow->CompleteBattle();
        Frames();
    }
}

// The last argument names each run after its case, as in
// "Kinds/GameControllerStartTest.StartsFromTheMenuAndFromTheSearch/Online"; case names must
// therefore be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, GameControllerStartTest, ::testing::ValuesIn(kStarts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, EveryEntryIsAnnouncedAgainAndSetsTheScreenSleepOfItsState)
{
    InMainMenu();
    // The flow is already in the menu here, and entering the current state again still counts: six
    // calls give six announcements and six sleep settings.
    flow->SetDefaultState();
    flow->SetDefaultState();
    flow->FindingMatch();
    flow->FindingMatch();
    flow->SetDefaultState();
    StartOnline();
    EXPECT_EQ(announced, (std::vector<State>{State::MainMenu, State::MainMenu, State::FindingMatch,
                                             State::FindingMatch, State::MainMenu, State::StartingBattle}));
    EXPECT_EQ(device.screenSleeps, (std::vector<Sleep>{Sleep::SystemSetting, Sleep::SystemSetting, Sleep::NeverSleep,
                                                       Sleep::NeverSleep, Sleep::SystemSetting, Sleep::NeverSleep}));
}

TEST_F(GameControllerTest, TheMenuPushDuringABattleLeavesTheBattle)
{
    InMainMenu();
    flow->StartBotBattle({}, {}, botConfig);
    announced.clear();
    // The same call does lead from FindingMatch to the menu, so it is the running battle that
    // makes the flow ignore it.
    flow->SetDefaultState();
    EXPECT_EQ(flow->CurrentState(), State::Battle);
    EXPECT_TRUE(announced.empty());
}

TEST_F(GameControllerTest, FinishingABattleDisposesTheViewAndTheAuthorityClearsTheOpponentThenAnnouncesOnce)
{
    InMainMenu();
    flow->StartTutorialBattle(std::string("tutorial battle 1"));
    OrderedBoardView view(order);
    UI::SetBoardUI(&view);
    Player::SetBattleServer(std::make_shared<OrderedBattleServer>(order));
    Player::EnemyData().SetId("enemy-7");
    // Subscribed after the fixture's handler and so runs second, which puts its line last. What it
    // proves is that the opponent was already cleared while the event was being raised.
    flow->OnBattleCompleted.Subscribe([this](const std::any&) {
        order.push_back(Player::EnemyData().Id().empty() ? "opponent cleared" : "opponent kept");
    });

    flow->CompleteBattle();
    EXPECT_EQ(order, (std::vector<std::string>{"board view disposed", "battle server disposed", "battle completed",
                                               "opponent cleared"}));
    EXPECT_EQ(Player::BattleServer(), nullptr);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(completed[0]), "tutorial battle 1");
    EXPECT_FALSE(flow->CurrentBattleData().has_value());
    // The way back loads the menu scene again, so MainMenu is reached only after some frames.
    EXPECT_EQ(flow->CurrentState(), State::OpeningMainMenu);
    Frames();
    EXPECT_EQ(flow->CurrentState(), State::MainMenu);

    flow->CompleteBattle(); // no battle data any more
    Frames();
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(GameControllerTest, EachBattleKindCompletesWithTheDataItStartedWith)
{
    InMainMenu();
    flow->StartBotBattle({}, {}, botConfig);
    flow->CompleteBattle();
    Frames();
    flow->StartCampaignBattle({}, {}, std::string("mission 3"));
    flow->CompleteBattle();
    Frames();
    StartOnline();
    ASSERT_EQ(sessions.size(), 1u);
    // Brings the online battle to the point the offline kinds reach by themselves: in progress
    // when it is completed.
    sessions.back()->callbacks.onBattleStarted();
    flow->CompleteBattle();
    ASSERT_EQ(completed.size(), 3u);
    // std::any_cast throws unless the stored type matches exactly, so these lines check the type
    // as well: the config's address for training, the service's return value for the campaign, the
    // matchmaking result for online.
    EXPECT_EQ(std::any_cast<const AIBotConfig*>(completed[0]), &botConfig);
    EXPECT_EQ(std::any_cast<std::string>(completed[1]), "campaign game of mission 3");
    EXPECT_EQ(std::any_cast<MatchMakingResult>(completed[2]).enemyId, "enemy-7");
}

TEST_F(GameControllerTest, AnOnlineStartConnectsThenWaitsThenBattles)
{
    InMainMenu();
    CountingMainServer backend;
    // What the battle registers on this backend (the inbox) goes before the backend does.
    ContextReset contextReset;
    // The empty deleter keeps the shared pointer from deleting a backend that lives on the stack.
    Player::SetMainServer(std::shared_ptr<IMainServerInterface>(&backend, [](IMainServerInterface*) {}));
    StartOnline();
    EXPECT_TRUE(backend.calls.empty()) << "predefined match data makes no backend call";
    EXPECT_EQ(Player::EnemyData().Id(), "enemy-7");
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0]->match.server, "127.0.0.1:9");
    EXPECT_EQ(flow->CurrentState(), State::StartingBattle);
    EXPECT_EQ(Overlay(), NetworkBattleStarter::CONNECTING_TEXT);

    // Connecting changes only the overlay text; the state stays StartingBattle until the battle
    // begins.
    sessions[0]->callbacks.onConnected();
    EXPECT_EQ(Overlay(), NetworkBattleStarter::WAITING_TEXT);
    sessions[0]->callbacks.onBattleStarted();
    EXPECT_EQ(flow->CurrentState(), State::Battle);
    EXPECT_EQ(Overlay(), "");
    // Once the battle has begun, the session's end and a give-up are the battle panel's business.
    sessions[0]->callbacks.onBattleCompleted();
    sessions[0]->callbacks.onGaveUp();
    EXPECT_EQ(flow->CurrentState(), State::Battle);
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameControllerTest, AConnectionThatGivesUpBeforeTheBattleShowsTheDisconnectAndReturnsToTheMenu)
{
    for (const bool waiting : {false, true}) {
        SCOPED_TRACE(waiting ? "waiting for the opponent" : "connecting");
        InMainMenu();
        errors.clear();
        completed.clear();
        StartOnline();
        // Installed after the start so that the give-up finds a connection to dispose of; the
        // offline fakes would leave none behind.
        Player::SetBattleServer(std::make_shared<OrderedBattleServer>(order));
        if (waiting)
            sessions.back()->callbacks.onConnected();
        sessions.back()->callbacks.onGaveUp();
        EXPECT_EQ(errors, std::vector<std::string>{"DisconnectError"});
        EXPECT_EQ(flow->CurrentState(), State::MainMenu);
        EXPECT_EQ(announced.back(), State::MainMenu);
        EXPECT_EQ(Overlay(), "");
        EXPECT_EQ(Player::BattleServer(), nullptr) << "the dead connection is disposed";
        // Giving up is no completion: the battle never began, so its listeners hear nothing.
        EXPECT_TRUE(completed.empty());
        // No newer start has replaced this one, so its callbacks still count even though the flow
        // is back in the menu.
        sessions.back()->callbacks.onBattleStarted();
        EXPECT_EQ(flow->CurrentState(), State::Battle) << "a battle that begins after all still shows";
        flow->CompleteBattle();
        Frames();
    }
}

TEST_F(GameControllerTest, ALaterStartSilencesTheCallbacksOfAnEarlierOne)
{
    InMainMenu();
    StartOnline();
    sessions.back()->callbacks.onGaveUp();
    StartOnline();
    ASSERT_EQ(sessions.size(), 2u);
    sessions[0]->callbacks.onBattleStarted();
    EXPECT_EQ(flow->CurrentState(), State::StartingBattle);
    // The newer session still gets through, so the silence above comes from the replaced start and
    // not from a flow that stopped listening altogether.
    sessions[1]->callbacks.onBattleStarted();
    EXPECT_EQ(flow->CurrentState(), State::Battle);
}

// An online start that gave up is silenced by any later start, not only by a later online one:
// its battle beginning after all must not take over the training battle that followed it.
TEST_F(GameControllerTest, AnOfflineStartSilencesTheCallbacksOfAnEarlierOnlineOne)
{
    InMainMenu();
    StartOnline();
    ASSERT_EQ(sessions.size(), 1u);
    sessions[0]->callbacks.onGaveUp();
    ASSERT_EQ(flow->CurrentState(), State::MainMenu);
    flow->StartBotBattle({}, {}, botConfig);
    sessions[0]->callbacks.onBattleStarted();
    sessions[0]->callbacks.onBattleCompleted();
    EXPECT_EQ(flow->CurrentState(), State::Battle);
    flow->CompleteBattle();
    // One completion, from the call above: had the stray onBattleCompleted counted, there would be
    // a second. The cast below would also throw if the online start's result had replaced the
    // config.
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(std::any_cast<const AIBotConfig*>(completed[0]), &botConfig) << "the training battle's own data";
}

// "match.info" against the real test backend.
class GameControllerMatchInfoTest : public GameControllerTest {
protected:
    // As a member of the derived class it is built after the flow and destroyed before the base
    // destructor takes the flow down.
    test::ClientSession client;
};

TEST_F(GameControllerMatchInfoTest, TheSessionConnectsToTheServerOfTheMatchInfoReply)
{
    InMainMenu();
    // With no match data passed in, the flow has to ask the backend, and the session is made only
    // once the reply is there; until then just the overlay shows.
    flow->StartMMBattle(MatchMakingResult{"m-42", "push.invalid:1", "enemy-7"}, std::nullopt);
    EXPECT_EQ(Overlay(), NetworkBattleStarter::CONNECTING_TEXT);
    ASSERT_TRUE(client.Pump([&] { return !sessions.empty(); }));
    EXPECT_EQ(sessions[0]->match.token, "m-42");
    EXPECT_EQ(sessions[0]->match.server, "127.0.0.1:8052") << "the reply's server, not the push's";
    EXPECT_EQ(flow->CurrentState(), State::StartingBattle);
}

TEST_F(GameControllerMatchInfoTest, AMatchInfoErrorReturnsToTheMenuWithTheOverlayHidden)
{
    InMainMenu();
    // Scripted before the start, because the start is what sends the request; the script covers a
    // single reply.
    client.Control("/_test/script?method=match.info&count=1&errorId=7&errorDescription=gone");
    flow->StartMMBattle(MatchMakingResult{"m-42", "push.invalid:1", "enemy-7"}, std::nullopt);
    ASSERT_TRUE(client.Pump([&] { return !errors.empty(); }));
    EXPECT_EQ(flow->CurrentState(), State::MainMenu);
    // StartingBattle is entered before the reply is known, so the error has to lead back out of
    // it.
    EXPECT_EQ(announced, (std::vector<State>{State::StartingBattle, State::MainMenu}));
    EXPECT_EQ(Overlay(), "");
    EXPECT_TRUE(sessions.empty());
}

TEST_F(GameControllerMatchInfoTest, AMatchReplyWithoutServerOrTokenReturnsToTheMenuWithoutConnecting)
{
    struct Case {
        const char* name;
        // A JSON fragment with its own leading comma, put in just before the closing brace. For
        // "no server" the body ends in "match":{"token":"m-42"}}, and the empty string leaves the
        // member out.
        const char* match;
    };
    const Case cases[] = {
        {"no match", ""},
        {"no server", R"(,"match":{"token":"m-42"})"},
        {"no token", R"(,"match":{"server":"127.0.0.1:8052"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFlow();
        InMainMenu();
        // MakeFlow keeps the old errors, and the wait below ends at the first one, so a leftover
        // from the previous case would end it before the reply came.
        errors.clear();
        // The reply reports success with errorId 0, so it is the missing piece alone that sends
        // the flow back to the menu.
        const std::string body =
            std::string(R"({"success":true,"errorId":0,"errorDescription":"","method":"match.info")") + c.match + "}";
        client.Control("/_test/script?method=match.info&count=1&body=" + HttpClient::Escape(body));
        flow->StartMMBattle(MatchMakingResult{"m-42", "push.invalid:1", "enemy-7"}, std::nullopt);
        ASSERT_TRUE(client.Pump([&] { return !errors.empty(); }));
        EXPECT_EQ(flow->CurrentState(), State::MainMenu);
        EXPECT_EQ(announced, (std::vector<State>{State::StartingBattle, State::MainMenu}));
        EXPECT_EQ(Overlay(), "");
        // The list is not cleared between cases, so being empty here also covers the cases before.
        EXPECT_TRUE(sessions.empty());
    }
}

} // namespace
} // namespace qel
