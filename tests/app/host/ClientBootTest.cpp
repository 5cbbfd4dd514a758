// The client's boot against the real test backend process: the loading scene, gate, sign-in,
// update check and the packed game data from the backend's data server, on the real host
// (SDL's dummy drivers) and, at the end, the real executable.

#include "app/AppTypes.h"
#include "app/boot/GameLoader.h"
#include "app/boot/MaintenanceUI.h"
#include "app/flow/GameController.h"
#include "app/flow/MatchmakingController.h"
#include "ui/loading/Loading.h"
#include "app/host/ClientHost.h"
#include "app/popups/TextPopupUI.h"
#include "app/flow/FlowTrainingBattles.h"
#include "app/menu/DeckCarouselUI.h"
#include "app/menu/arena/ArenaScreenUI.h"
#include "app/menu/prep/BattleContext.h"
#include "app/menu/prep/PrepareForBattleUI.h"
#include "app/menu/shell/FirstScreenController.h"
#include "app/popups/OpponentSearchPopupUI.h"
#include "app/popups/SettingsPopupUI.h"
#include "app/state/PlayerDataController.h"
#include "app/state/decks/IDeck.h"
#include "battle/complete/BattleCompleteUI.h"
#include "engine/camera/Camera.h"
#include "foundation/bundles/BundleChecksum.h"
#include "foundation/localization/Database.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/storage/LocalStorage.h"
#include "battle/mirror/GameClientUI.h"
#include "battle/training/TrainingBattle.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "ui/facade/FloatingText.h"
#include "ui/support/ScriptedInput.h"
#include "collection/CollectionDataTypes.h"
#include "collection/decks/ServerDeckComponent.h"
#include "economy/inventory/InventoryContext.h"
#include "economy/items/EconomyItems.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "foundation/async/AsyncOpResult.h"
#include "foundation/core/ApplicationPaths.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/DataObjectTypes.h"
#include "foundation/data/FoundationDataTypes.h"
#include "foundation/data/PlayerInfo.h"
#include "foundation/data/RManager.h"
#include "foundation/localization/LocalizationUtility.h"
#include "net/mainserver/MainServerController.h"
#include "platform/FileBundleCache.h"
#include "platform/device/IDeviceInfo.h"
#include "rules/RulesDataTypes.h"
#include "ui/controls/Button.h"

#include "foundation/support/LogCapture.h"
#include "foundation/support/TestTempDir.h"
#include "app/support/PngProbe.h"
#include "net/support/BackendClientSupport.h"
#include "net/support/ChildProcess.h"
#include "net/support/TestBackendProcess.h"
#include "platform/support/TestBundles.h"
#include "ui/support/FrameworkFakes.h" // StatsCapture

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qel::test {
namespace {

namespace fs = std::filesystem;

// The state names as the analytics events spell them, in boot order. The boot test compares the
// whole list, so a renamed, added or moved state must be changed here as well.
const std::vector<std::string> StateNames = {
    "PlatformInit",  "AuthenticateWithSavedAuth", "GateInit",     "Authenticating", "Checking for game update",
    "LoadGameDataConfig", "LoadMissingBundles",   "LoadGameData", "ABTestInit",     "WaitAllReady"};

// The packed game data served as the data server's version "1" for this platform.
void ServeBundles(const fs::path& dataRoot)
{
    // A copy is served and not the built folder itself, because some tests cut or replace files in
    // it.
    const fs::path folder = dataRoot / "1" / "win";
    fs::create_directories(folder);
    fs::copy(QEL_BUNDLES_DIR, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// One launch of the client on the host: its persistent records, bundle cache and data server
// folder live in `dir` and survive into the next launch made on the same dir.
class ClientLaunch {
public:
    // Process-wide settings come first, then the host, then the flow that works on the host's
    // engine. The loading scene is requested last, since its objects look these things up once
    // they run.
    ClientLaunch(const fs::path& dir, const TestBackendProcess& backend, std::shared_ptr<IGameInput> input = nullptr)
    {
        ApplicationPaths::SetPersistentDataPath(dir / "persistent");
        PlayerInfo info;
        info.gate = backend.Url("/gate");
        info.version = "1";
        info.env = "test";
        PlayerInfo::Install(info);
        RegisterFoundationDataTypes();
        RegisterRulesDataTypes();
        RegisterAppDataTypes();
        RegisterEconomyDataTypes();
        RegisterCollectionDataTypes();
        // Records of types not registered above are skipped while loading. The setting is
        // process-wide, so the destructor switches it off again.
        DataObjectTypes::SetSkipUnregisteredTypes(true);
        // Drops what an earlier launch in the same process had loaded, so that this one starts
        // from its cache folder and the data server.
        RManager::Reset();
        cache = std::make_unique<FileBundleCache>(dir / "cache");
        // The manager receives a plain pointer while this object keeps ownership, so the
        // destructor takes the pointer back before the cache member dies.
        RManager::SetBundleCache(cache.get());
        ClientHostOptions options;
        options.dataRoot = QEL_CLIENT_DATA_DIR;
        // The host is optional so that it can be built at this point, after the paths, data types
        // and cache are in place, and torn down at a chosen moment later.
        host.emplace(options);
        RegisterEconomyComponents(host->GetEngine().Components());
        RegisterCollectionComponents(host->GetEngine().Components());
        // The scenes' tap dispatchers read the input they find when they wake.
        if (input)
            GameContext::Instance().Add<IGameInput>(std::move(input));
        GameController::Services services;
        services.engine = &host->GetEngine();
        services.device = GameContext::Instance().Get<IDeviceInfo>();
        training = std::make_unique<FlowTrainingBattles>(host->GetEngine(), false);
        // The flow starts a training battle through this callback, and Attach then gives training
        // the flow. Each needs the other, so training is created first and connected once the flow
        // exists.
        services.startBotGame = [this](const GameController::Deck& deck, const BattleCustomization& look,
                                       const AIBotConfig& bot) { training->Start(deck, look, bot); };
        flow = std::make_unique<GameController>(std::move(services));
        training->Attach(*flow);
        load = host->LoadScene("LoadingScene");
    }
    ~ClientLaunch()
    {
        // Reverse of the construction: training and the flow both use the host's engine, so they
        // go before it, and the process-wide settings are undone after nothing is left that runs
        // on them.
        training.reset();
        flow.reset();
        host.reset();
        RManager::SetBundleCache(nullptr);
        RManager::Reset();
        DataObjectTypes::SetSkipUnregisteredTypes(false);
        ApplicationPaths::SetPersistentDataPath({});
    }

    Engine& GetEngine() { return host->GetEngine(); }
    std::string ActiveScene() { return GetEngine().Scenes().ActiveScene().Name(); }

    // Frames of 1/60 s until `done`, at most 20 s of real time.
    bool RunUntil(const std::function<bool()>& done)
    {
        // The condition is tested before the deadline, so one that already holds costs no frame,
        // and one met by the last frame still counts.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Game time moves by a fixed step whatever the clock says. The short sleep leaves the
            // backend process and the network threads time to work between frames.
            host->Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // For letting animations or late work play out by a fixed amount of game time; unlike RunUntil
    // it neither sleeps nor waits for the network.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            host->Frame(1.0f / 60);
    }
    bool LoadEnded()
    {
        // False until a loader exists. Completed covers failure as well as success, so callers
        // still have to check which of the two it was.
        GameLoader* loader = GameLoader::Current().Get();
        return loader && loader->LoadResult()->Completed();
    }

    // In the loaded scenes and among the objects kept across loads.
    template <class T>
    T* Find()
    {
        // Loaded scenes are searched first and the kept scene last. The first match wins, and null
        // means that no root has such a component below it.
        std::vector<Scene*> scenes = GetEngine().Scenes().LoadedScenes();
        scenes.push_back(&GetEngine().Scenes().KeptScene());
        for (Scene* scene : scenes)
            for (SceneObject* root : scene->RootObjects())
                if (T* found = root->GetInChildren<T>(true))
                    return found;
        return nullptr;
    }
    std::string PopupText()
    {
        // The marker text is returned both when there is no popup and when its text component is
        // missing, so a comparison with a real message fails readably and no null is dereferenced.
        TextPopupUI* popup = Find<TextPopupUI>();
        ITextComponent* text = popup && popup->text ? popup->text->Get<ITextComponent>() : nullptr;
        return text ? text->Text() : "(no popup)";
    }

    void Shoot(const std::string& name) { host->SaveScreenshot(fs::path(QEL_SCREENSHOT_DIR) / "boot" / name); }

    // Declared first and so destroyed last, after the host that loaded through it.
    std::unique_ptr<FileBundleCache> cache;
    std::optional<ClientHost> host;
    std::unique_ptr<FlowTrainingBattles> training;
    std::unique_ptr<GameController> flow;
    std::shared_ptr<SceneOperation> load;
};

class ClientBootTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Set before any test creates a host, because SDL reads its driver choice when it starts.
        // The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // The backend's arguments use dir, which is why dir is declared ahead of it. The served folder
    // may be filled after the process starts, as no client asks for it before the test body runs.
    ClientBootTest() : backend({"--data", (dir.Path() / "served").string(), "--token-prefix", TokenPrefix})
    {
        ServeBundles(dir.Path() / "served");
    }
    // Every session token the backend hands out starts with it; no log line may hold it.
    static constexpr const char* TokenPrefix = "plantedboottoken";

    // The assertion is on the control call's reply, so a script that was not taken in fails here
    // and not later as a puzzling boot result.
    void Script(const std::string& query) { ASSERT_FALSE(HttpGet(backend.Url("/_test/script?" + query)).empty()); }
    std::size_t Requests(const std::string& method) { return RecordedOf(backend, method).size(); }

    // The arguments of the events of one name, joined by ",".
    std::vector<std::string> Events(const std::string& name) const
    {
        std::vector<std::string> out;
        // An event line is its name, a colon and its arguments: "LoadStateEnd:GateInit,True,"
        // asked for by "LoadStateEnd" yields "GateInit,True,". The colon in the prefix keeps out
        // events whose names merely begin the same way.
        for (const auto& line : stats.events)
            if (line.rfind(name + ":", 0) == 0)
                out.push_back(line.substr(name.size() + 1));
        return out;
    }

    // The data server serves `name` with these entries: a bundle of its own, or in place of the
    // packed one of that name.
    void ServeBundle(const std::string& name, const BundleEntries& entries)
    {
        // The hash, size and checksum written to ver.json are all taken from these same bytes, so
        // the entry agrees with the file on the server. Call this before the launch, as the client
        // reads the version file during its boot.
        const std::string bytes = MakeBundleBytes(entries);
        const fs::path folder = dir.Path() / "served" / "1" / "win";
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
        std::ifstream in(folder / "ver.json");
        std::stringstream text;
        text << in.rdbuf();
        boost::json::object ver = boost::json::parse(text.str()).as_object();
        boost::json::array& bundles = ver["remoteBundles"].as_array();
        // An existing entry of that name is removed first; otherwise the list would name the
        // bundle twice, with two different hashes.
        bundles.erase(std::remove_if(bundles.begin(), bundles.end(),
                                     [&](const boost::json::value& b) { return b.at("name").as_string() == name; }),
                      bundles.end());
        bundles.push_back(boost::json::object{{"name", name},
                                              {"hash", BundleChecksum::HashHex(bytes)},
                                              {"size", static_cast<std::int64_t>(bytes.size())},
                                              {"crc", BundleChecksum::Crc32(bytes)}});
        std::ofstream(folder / "ver.json", std::ios::trunc) << boost::json::serialize(ver);
    }

    TempDir dir;
    TestBackendProcess backend;
    StatsCapture stats;
    EngineLogCapture log;
};

// Two launches on one folder: the first signs in and saves it, the second has to find it. The
// inner block ends the first client before the second sets up the same process-wide services.
TEST_F(ClientBootTest, BootsToTheMainMenuThroughTheTenStatesAndTheNextStartReusesTheSavedSignIn)
{
    {
        ClientLaunch client(dir.Path(), backend);
        ASSERT_TRUE(client.RunUntil([&] { return client.ActiveScene() == "MainMenu"; }));
        std::vector<std::string> ends;
        // A state that succeeds ends with "True" and an empty last field; a failing one carries
        // its error text there.
        for (const auto& name : StateNames)
            ends.push_back(name + ",True,");
        EXPECT_EQ(Events("LoadStateStart"), StateNames);
        EXPECT_EQ(Events("LoadStateEnd"), ends);
        EXPECT_EQ(GameLoader::NID(), 1);
        EXPECT_TRUE(GameContext::Instance().Has<MainServerController>()) << "the backend client started";
        EXPECT_EQ(Requests("auth.authenticate"), 1u) << "a first start signs in";
        EXPECT_TRUE(log.Contains("State complete WaitAllReady result: True"));
        EXPECT_TRUE(client.RunUntil([&] { return client.flow->CurrentState() == GameController::State::MainMenu; }))
            << GameController::StateName(client.flow->CurrentState());
        // The menu stays covered until the player's decks and inventory have come, then the
        // overlay goes.
        int coveredFrames = 0;
        int uncoveredWhileLoading = 0;
        EXPECT_TRUE(client.RunUntil([&] {
            // The predicate runs a frame of its own while the data is missing, so that it can sort
            // that frame as covered or not. It returns true only when the data is there and the
            // overlay is gone.
            const bool ready = PlayerDataController::IsPlayerDataReady();
            if (!ready) {
                client.Frames(1);
                // The data may have come during that frame, and the overlay gone with it.
                if (!PlayerDataController::IsPlayerDataReady())
                    (Loading::IsActive() ? coveredFrames : uncoveredWhileLoading) += 1;
            }
            return ready && !Loading::IsActive();
        })) << "the overlay is gone once the decks and the inventory are ready";
        // Without at least one covered frame, the zero checked next would prove nothing.
        EXPECT_GT(coveredFrames, 0);
        EXPECT_EQ(uncoveredWhileLoading, 0);
        EXPECT_EQ(Requests("setSession"), 1u);
        EXPECT_GE(Requests("game_init"), 1u);
        EXPECT_EQ(Requests("user.get_inventory"), 1u);
        EXPECT_EQ(Requests("deck.getAll"), 1u);
        EXPECT_EQ(Requests("predefinedDecks.getDeleted"), 1u);
        EXPECT_TRUE(client.RunUntil([&] { return Requests("getPlayer") >= 1; })) << "the player's data is asked for";
        const auto session = RecordedOf(backend, "setSession");
        ASSERT_EQ(session.size(), 1u);
        EXPECT_EQ(Arg(session[0], "session_id"), GameLoader::SESSION_ID());
        client.Frames(3);
        client.Shoot("main-menu.png");
        // Both the log and the analytics are searched for the prefix, which any token from this
        // backend carries, whatever follows it.
        for (const std::string& line : log.lines)
            EXPECT_EQ(line.find(TokenPrefix), std::string::npos) << "a session token in the log: " << line;
        for (const std::string& event : stats.events)
            EXPECT_EQ(event.find(TokenPrefix), std::string::npos) << "a session token in the analytics: " << event;

        // A backend call that later fails with maintenance replaces the menu.
        GameContext::Instance().Get<MainServerController>()->ShowMaintenance.Raise(GameError("ERR::ServerMaintenance"));
        // The scene count is part of the condition because the maintenance scene can be active
        // while older scenes are still being unloaded.
        EXPECT_TRUE(client.RunUntil([&] {
            return client.ActiveScene() == "maintenance" && client.Find<MaintenanceUI>() &&
                   client.GetEngine().Scenes().LoadedScenes().size() == 1;
        })) << "the maintenance scene alone";
    }
    // Clears the calls recorded so far, so the counts below belong to the second launch alone; the
    // analytics capture is emptied for the same reason.
    HttpGet(backend.Url("/_test/reset"));
    stats.events.clear();
    ClientLaunch again(dir.Path(), backend);
    ASSERT_TRUE(again.RunUntil([&] { return again.ActiveScene() == "MainMenu"; }));
    EXPECT_EQ(Requests("auth.authenticate"), 0u) << "the saved sign-in is used";
    // The gate is asked at each start, saved sign-in or not.
    EXPECT_EQ(Requests("gate.configuration"), 1u);
}

TEST_F(ClientBootTest, TheBootsBackendClientServesTheMenusSearchThroughTheMatchmakingChannel)
{
    ClientLaunch client(dir.Path(), backend);
    ASSERT_TRUE(client.RunUntil([&] { return client.ActiveScene() == "MainMenu"; }));
    MatchmakingController* matchmaking = GameController::Instance()->Matchmaking();
    ASSERT_NE(matchmaking, nullptr) << "the flow has the boot's matchmaking in the main menu";
    ASSERT_TRUE(client.RunUntil([&] {
        // A recorded call keeps its arguments as name and value pairs, so this reads the value of
        // the first one. A refused connection is recorded too, with "(refused)" there, and has to
        // be passed over.
        const auto connects = RecordedOf(backend, "connect");
        return !connects.empty() && connects.back().at("args").as_array().at(0).as_array().at(1).as_string() != "(refused)";
    })) << "the channel connects with the boot's sign-in";

    // What the arena's quick match asks for.
    matchmaking->FindMatch(false, std::string("1"));
    ASSERT_TRUE(client.RunUntil([&] { return Requests("find_opponent") == 1; }));
    // The search's push moves the flow: the menu shows the opponent search.
    ASSERT_TRUE(client.RunUntil([&] { return client.flow->CurrentState() == GameController::State::FindingMatch; }));
    EXPECT_TRUE(matchmaking->CanCancelMM());
    // Counted once the search is running; thirty more frames must not open another connection.
    const std::size_t connects = RecordedOf(backend, "connect").size();
    client.Frames(30);
    EXPECT_EQ(RecordedOf(backend, "connect").size(), connects) << "one channel, not one per frame";
    EXPECT_EQ(Requests("setSession"), 1u);
}

TEST_F(ClientBootTest, AGateErrorEndsTheBootInTheErrorPopupWithNoLaterState)
{
    // The gate tries three times.
    Script("method=gate.configuration&count=3&errorId=1&errorDescription=gate%20down");
    ClientLaunch client(dir.Path(), backend);
    ASSERT_TRUE(client.RunUntil([&] { return client.LoadEnded(); }));
    // The load result completes before the popup has necessarily been built, so a couple of frames
    // go by before it is read.
    client.Frames(2);
    const std::vector<std::string> starts = Events("LoadStateStart");
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back(), "GateInit") << "no later state starts";
    const std::vector<std::string> ends = Events("LoadStateEnd");
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back().rfind("GateInit,False,", 0), 0u) << ends.back();
    // What follows the state and "False" is the error text, and the same string must turn up in
    // the log and in the popup.
    const std::string text = ends.back().substr(std::string("GateInit,False,").size());
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(log.Contains("GateInit_Failed " + text));
    std::string failed;
    for (const auto& line : log.lines)
        if (line.rfind("Loading failed ", 0) == 0)
            failed = line;
    EXPECT_EQ(failed, "Loading failed RetryFailed") << "the gate gave up after its retries";
    EXPECT_EQ(client.PopupText(), text);
    EXPECT_NE(client.ActiveScene(), "MainMenu");
    ASSERT_NE(GameLoader::Current().Get(), nullptr);
    // The loader still exists after the failure but is shut down, which is what keeps later states
    // from starting.
    EXPECT_TRUE(GameLoader::Current()->IsShutdown());
    client.Shoot("gate-error.png");

    // OK closes the popup; the boot is not tried again.
    Button* ok = client.Find<TextPopupUI>()->button->Get<Button>();
    ASSERT_NE(ok, nullptr);
    ok->ClickEvent();
    // Thirty frames would be enough for a new attempt to log its first state; the number of starts
    // has to stay the same.
    client.Frames(30);
    EXPECT_EQ(client.Find<TextPopupUI>(), nullptr);
    EXPECT_EQ(Events("LoadStateStart").size(), starts.size());
}

TEST_F(ClientBootTest, MaintenanceAtTheGateShowsTheMaintenanceSceneOnceWithoutRetry)
{
    // Only one gate call is scripted to fail. A retry would get a normal reply, so a single
    // request together with the maintenance scene shows that none was made.
    Script("method=gate.configuration&count=1&errorId=22&errorDescription=maintenance");
    ClientLaunch client(dir.Path(), backend);
    ASSERT_TRUE(client.RunUntil([&] { return client.ActiveScene() == "maintenance" && client.Find<MaintenanceUI>(); }));
    client.Frames(3);
    EXPECT_EQ(Requests("gate.configuration"), 1u) << "maintenance is not tried again";
    MaintenanceUI* screen = client.Find<MaintenanceUI>();
    EXPECT_EQ(screen->header->Get<ITextComponent>()->Text(), "Maintenance");
    EXPECT_EQ(screen->text->Get<ITextComponent>()->Text(), LocalizationUtility::LocalizeKey("ERR::ServerMaintenance"));
    // Needed beside the comparison above, which would also hold if the lookup and the label were
    // both empty.
    EXPECT_FALSE(screen->text->Get<ITextComponent>()->Text().empty()) << "the built-in texts are there";
    EXPECT_FALSE(screen->retryButton->Owner().ActiveSelf()) << "no retry";
    std::vector<std::string> loaded;
    for (Scene* scene : client.GetEngine().Scenes().LoadedScenes())
        loaded.push_back(scene->Name());
    EXPECT_EQ(loaded, std::vector<std::string>{"maintenance"}) << "every other scene is unloaded";
    EXPECT_TRUE(log.Contains("Loading failed ERR::ServerMaintenance"));
    client.Shoot("maintenance.png");

    // Asked for again while the scene is already up, this must not load a second copy.
    GameLoader::ShowMaintenanceScreen();
    client.Frames(5);
    EXPECT_EQ(client.GetEngine().Scenes().LoadedScenes().size(), 1u) << "a second request does nothing";
}

TEST_F(ClientBootTest, ARequiredUpdateSetsTheGateReplyButStartsNoBackendClientAndEndsInThePopup)
{
    // The reply is percent-encoded because it is itself a query value. Its NID and its update flag
    // are read back below, to show that the loader keeps the gate's answer even when it stops the
    // boot.
    Script("method=gate.configuration&count=1&reply=" +
           std::string("%7B%22nid%22%3A7%2C%22game_version%22%3A%222%22%2C%22data_url%22%3A%22http%3A%2F%2F127.0.0.1%2F"
                       "%22%2C%22data_ver%22%3A%221%22%2C%22server_url%22%3A%22http%3A%2F%2F127.0.0.1%2F%22%2C%22ws_url%22"
                       "%3A%22ws%3A%2F%2F127.0.0.1%2F%22%2C%22support_url%22%3A%22%22%2C%22update_required%22%3Atrue%7D"));
    ClientLaunch client(dir.Path(), backend);
    ASSERT_TRUE(client.RunUntil([&] { return client.LoadEnded(); }));
    client.Frames(2);
    EXPECT_EQ(GameLoader::NID(), 7);
    ASSERT_TRUE(GameLoader::Current()->GateResponse().has_value());
    EXPECT_TRUE(GameLoader::Current()->GateResponse()->update_required);
    // The boot stops at the update check, before the point where the backend client would be put
    // into the context.
    EXPECT_FALSE(GameContext::Instance().Has<MainServerController>()) << "no backend client";
    EXPECT_EQ(Events("LoadStateStart").back(), "Checking for game update");
    EXPECT_TRUE(log.Contains("UpdateApplicationOnAndroid: Update service not available"));
    EXPECT_TRUE(log.Contains("Loading failed UpdateRequiredError"));
    EXPECT_EQ(client.PopupText(), LocalizationUtility::LocalizeKey("ERR::ClientUpdateRequired"));
    EXPECT_FALSE(client.PopupText().empty());
    client.Shoot("update-required.png");
}

TEST_F(ClientBootTest, ADamagedBundleFromTheDataServerEndsInTheLoadersErrorNotACrash)
{
    // Every bundle the version file names is cut short on the server.
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path() / "served" / "1" / "win"))
        if (entry.is_regular_file() && entry.path().filename() != "ver.json")
            fs::resize_file(entry.path(), entry.file_size() / 2);
    // ver.json was left whole, so the sizes and hashes it lists no longer fit the halved files.
    ClientLaunch client(dir.Path(), backend);
    ASSERT_TRUE(client.RunUntil([&] { return client.LoadEnded(); }));
    client.Frames(2);
    const std::vector<std::string> ends = Events("LoadStateEnd");
    ASSERT_FALSE(ends.empty());
    EXPECT_NE(ends.back().find(",False,"), std::string::npos) << ends.back();
    // The damage may be noticed while a bundle is fetched or when it is read, so either state may
    // be the one that fails.
    EXPECT_TRUE(ends.back().rfind("LoadMissingBundles,", 0) == 0 || ends.back().rfind("LoadGameData,", 0) == 0)
        << ends.back();
    EXPECT_NE(client.PopupText(), "(no popup)");
    EXPECT_NE(client.ActiveScene(), "MainMenu");
}

// From the menu into a battle and back, driven as a person drives it: pointer taps through
// IGameInput at the places where the buttons are drawn, the real backend behind.
class MenuToBattleTest : public ClientBootTest {
protected:
    // The cards of the two decks below: every player owns one of each.
    static constexpr const char* Water =
        R"(["c08_bloodrager","c09_duelist","c10_spellward_golem","c11_war_drummer","c12_banner_bearer",)"
        R"("c13_arcane_scholar","c14_time_warden","c15_iron_juggernaut","c16_battle_veteran","c17_lone_ranger"])";
    // Used three ways: as cards the player owns, as the template deck's content and as the
    // expected cards in the battle. The two literals join into one JSON array of ten ids.
    static constexpr const char* Fire =
        R"(["c01_shield_maiden","c02_stone_warden","c03_flame_archer","c04_siege_ram","c05_wolf_caller",)"
        R"("c06_berserker","c07_field_medic","s01_leaf_storm","s02_bomb_swarm","s03_firebolt"])";

    // Builds one JSON array from both lists, twenty entries of one copy each. A comma goes in
    // front of an entry only when the text is longer than its opening bracket, so the first gets
    // none.
    void OwnEveryCard()
    {
        std::string items = "[";
        for (const char* list : {Water, Fire}) {
            const boost::json::array ids = boost::json::parse(list).as_array();
            for (const auto& id : ids)
                items += std::string(items.size() > 1 ? "," : "") + R"({"k":")" + std::string(id.as_string()) +
                         R"(","c":1,"acquired_timestamp":0})";
        }
        Control("/_test/inventory?items=" + Encode(items + "]"));
    }
    void GiveDecks(const std::string& decks) { Control("/_test/decks?decks=" + Encode(decks)); }
    void Control(const std::string& pathAndQuery) { ASSERT_FALSE(HttpGet(backend.Url(pathAndQuery)).empty()); }
    // Escapes for a query value: letters, digits and the characters _ - . stay, and any other byte
    // becomes % with two hex digits, so "[" turns into "%5B".
    static std::string Encode(const std::string& text)
    {
        std::string out;
        // Read as unsigned because isalnum is undefined for negative values and a negative number
        // would print as more than two hex digits.
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '_' || c == '-' || c == '.')
                out += static_cast<char>(c);
            else {
                // Room for the percent sign, two digits and the closing null.
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                out += hex;
            }
        }
        return out;
    }

    // The data server serves one more bundle, "decks", with the template deck "tpl_fire" (the
    // packed game data has none).
    void ServeTemplateDeck()
    {
        // The deck name is a localization key, not a display text; the training test adds an entry
        // for it. The cards are inserted as the ready JSON array.
        const std::string record =
            std::string(R"({"$type":"PredefinedDeckData","uniqueKind":"tpl_fire","deckName":"PredefinedDeck.tpl_fire.Name","cards":)") +
            Fire + "}";
        ServeBundle("decks", {{"tpl_fire.asset", record}});
    }

    // Boots to the main menu with its data loaded and the overlay gone.
    void BootToMenu(ClientLaunch& client)
    {
        // The scene becoming active is not enough: the shell must exist, the decks and inventory
        // must have come, and the overlay must be gone, or a tap would land on something not yet
        // usable.
        ASSERT_TRUE(client.RunUntil([&] {
            return client.ActiveScene() == "MainMenu" && FirstScreenController::Current() &&
                   PlayerDataController::IsPlayerDataReady() && !Loading::IsActive();
        }));
        client.Frames(30); // the arena has slid in
    }

    glm::vec2 ScreenOf(ClientLaunch& client, const SceneObject& object)
    {
        // Taken from the object's present position through the main camera, so a tap on something
        // still sliding would aim at a place it is about to leave.
        const glm::vec3 p = client.GetEngine().MainCamera()->WorldToScreenPoint(object.GetTransform().Position());
        return {p.x, p.y};
    }
    // A tap is two frames with the pointer held over the object and three after release, so that
    // press and release are seen in separate frames. It touches whatever lies there, so an object
    // under a popup is not reached.
    void Tap(ClientLaunch& client, const SceneObject& object)
    {
        const glm::vec2 at = ScreenOf(client, object);
        input->position = {at.x, at.y, 0};
        input->held = true;
        client.Frames(2);
        input->held = false;
        client.Frames(3);
    }
    // The object at `path` (root name first) among the loaded scenes, active or not.
    static SceneObject* Find(ClientLaunch& client, const std::string& path)
    {
        // "MulliganPanel/Finish" looks for a root named MulliganPanel and asks it for "Finish"; a
        // path without a slash names a root itself. If a root of the right name lacks the child,
        // the search goes on to the next one.
        const auto slash = path.find('/');
        std::vector<Scene*> scenes = client.GetEngine().Scenes().LoadedScenes();
        scenes.push_back(&client.GetEngine().Scenes().KeptScene());
        for (Scene* scene : scenes)
            for (SceneObject* root : scene->RootObjects()) {
                if (slash == std::string::npos && root->Name() == path)
                    return root;
                if (slash != std::string::npos && root->Name() == path.substr(0, slash))
                    if (SceneObject* found = root->Find(path.substr(slash + 1)))
                        return found;
            }
        return nullptr;
    }
    static bool Shown(ClientLaunch& client, const std::string& path)
    {
        SceneObject* object = Find(client, path);
        // Asks for the state in the hierarchy, so an object under an inactive parent does not
        // count as shown.
        return object && object->ActiveInHierarchy();
    }
    static std::vector<std::string> FloatingTexts(ClientLaunch& client)
    {
        // Only active roots that carry FloatingText themselves are taken, in the loaded scenes and
        // not the kept one.
        std::vector<std::string> texts;
        for (Scene* scene : client.GetEngine().Scenes().LoadedScenes())
            for (SceneObject* root : scene->RootObjects())
                if (root->ActiveInHierarchy() && root->Get<FloatingText>())
                    if (ITextComponent* text = root->GetInChildren<ITextComponent>(true))
                        texts.push_back(text->Text());
        return texts;
    }

    // Shared between the fixture and the launch: the game context receives this same object, so
    // what Tap writes here is what the scenes read.
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
};

TEST_F(MenuToBattleTest, TrainingFromTheArenaOnTheLastDeckThenARollToATemplateDeckAndBackToTheArena)
{
    // Both server decks hold the Water cards, which leaves the Fire template as the one deck not
    // yet used and makes the cards in the battle tell which deck was taken.
    OwnEveryCard();
    GiveDecks(std::string(R"([{"deck_id":1,"name":"Alpha","cards":)") + Water + R"(},{"deck_id":2,"name":"Beta","cards":)" +
              Water + "}]");
    // Served before the launch, so that the version file the client fetches already lists it.
    ServeTemplateDeck();
    // The template's name (the new server deck takes it).
    LocalizationService::Instance().Add(
        std::make_unique<Database>(Database::Table{{"en", {{"PredefinedDeck.tpl_fire.Name", "Fire"}}}}));
    ClientLaunch client(dir.Path(), backend, input);
    // Written after the launch is constructed, because its constructor sets the persistent folder,
    // and before the frames that boot to the menu.
    LocalStorage::SaveData(BattleContext::Data{"2"}, BattleContext::LocalStorageKey);
    BootToMenu(client);
    ArenaScreenUI* arena = client.Find<ArenaScreenUI>();
    ASSERT_NE(arena, nullptr);

    // Training: the preparation opens on the deck last taken into battle.
    Tap(client, arena->trainingButton->Owner());
    FirstScreenController* shell = FirstScreenController::Current();
    // The mode can change while the screen is still moving in, so the end of the transition is
    // awaited too before anything is tapped.
    ASSERT_TRUE(client.RunUntil([&] { return shell->Mode() == MenuMode::PrepareForBattle && !shell->InTransition(); }));
    BattleContext* context = client.Find<BattleContext>();
    ASSERT_NE(context, nullptr);
    PrepareForBattleUI* screen = context->Screen();
    ASSERT_NE(screen, nullptr);
    client.Frames(10);
    ASSERT_TRUE(screen->GetSelected().deck);
    EXPECT_EQ(screen->GetSelected().deck->Id(), "2");
    EXPECT_EQ(screen->GetSelected().name, "Beta");
    client.Shoot("preparation.png");

    // Rolling the carousel reaches the unused template deck (the third of the list).
    for (int roll = 0; roll < 3 && !screen->GetSelected().deck->Id().empty(); ++roll) {
        // A template deck has no server id yet, and the empty id is how the loop knows it has
        // arrived. From the second deck one roll should do; three is the limit.
        Tap(client, screen->rightButton->Owner());
        // The selection is read again once the carousel has come to rest.
        ASSERT_TRUE(client.RunUntil([&] { return !screen->deckCarousel->IsTweening(); }));
        client.Frames(5);
    }
    ASSERT_TRUE(screen->GetSelected().deck->Id().empty())
        << "the template deck is selected";

    // Training on it: the deck is created and filled on the server first, then it is the last deck.
    Tap(client, screen->trainingButton->Owner());
    ASSERT_TRUE(client.RunUntil([&] { return client.flow->CurrentState() == GameController::State::Battle; }));
    const auto created = RecordedOf(backend, "deck.create");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(Arg(created[0], "preset_id"), "tpl_fire");
    const auto filled = RecordedOf(backend, "deck.setCards");
    ASSERT_EQ(filled.size(), 1u);
    // Decks 1 and 2 were given above, so the server numbers the new one 3; the same id must then
    // be stored as the last deck.
    EXPECT_EQ(Arg(filled[0], "deck_id"), "3");
    // Parsed on both sides, so spacing in the request does not matter while the order of the cards
    // does.
    EXPECT_EQ(boost::json::parse(Arg(filled[0], "cards")), boost::json::parse(Fire));
    const auto record = LocalStorage::LoadData<BattleContext::Data>(BattleContext::LocalStorageKey);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->lastDeck, "3");
    ASSERT_NE(client.training->Current(), nullptr) << "the training battle runs";
    // On the chosen deck: the player's hand and draw pile hold the template's ten cards.
    {
        // The client's board is null until the battle has reached it, so it is awaited before the
        // hero is read.
        ASSERT_TRUE(client.RunUntil([&] { return client.training->Current()->Client().GetClientBoard() != nullptr; }));
        const Hero& me = *client.training->Current()->Client().GetClientBoard()->Player1Hero();
        std::vector<std::string> cards;
        // Cards already dealt have left the draw pile, so only the hand and the pile together make
        // up the deck. The casts give the two list types one common type for the loop.
        for (const CardList* list : {static_cast<const CardList*>(&me.AttachedHand()), static_cast<const CardList*>(&me.Deck())})
            for (const auto& card : list->Cards())
                cards.push_back(card->Description()->UniqueKind());
        std::vector<std::string> fire;
        // Held in a variable because a loop over as_array() of a temporary would be left with a
        // destroyed value.
        const boost::json::value template_ = boost::json::parse(Fire);
        for (const auto& id : template_.as_array())
            fire.emplace_back(id.as_string());
        // Sorted on both sides, since which card was dealt or drawn first is not part of the
        // check.
        std::sort(cards.begin(), cards.end());
        std::sort(fire.begin(), fire.end());
        EXPECT_EQ(cards, fire);
    }

    // The battle, given up from the settings popup; the result panel's continue goes back.
    ASSERT_TRUE(client.RunUntil([&] { return Shown(client, "MulliganPanel/Finish"); }));
    client.Frames(30);
    Tap(client, *Find(client, "MulliganPanel/Finish"));
    // Given up while the "your turn" message of the first turn still floats.
    client.Frames(60);
    ASSERT_TRUE(Shown(client, "SettingsButton"));
    Tap(client, *Find(client, "SettingsButton"));
    client.Frames(3);
    SettingsPopupUI* settings = client.Find<SettingsPopupUI>();
    ASSERT_NE(settings, nullptr);
    Tap(client, settings->surrenderButton->Owner());
    ASSERT_TRUE(client.RunUntil([&] { return Shown(client, "BattleComplete/Continue"); }));
    client.Frames(30);
    client.Shoot("training-result.png");
    {
        // Nothing light shows through the panel between the two score pads, where the turn
        // message floats (the middle of the portrait screen).
        IMG_Init(IMG_INIT_PNG);
        Png frame(fs::path(QEL_SCREENSHOT_DIR) / "boot" / "training-result.png");
        ASSERT_TRUE(frame.Loaded());
        // Counts near-white samples in a box 500 pixels wide and 60 high around the centre. Taking
        // every second pixel gives 251 columns by 31 rows, 7781 samples, and not one of them may
        // be light.
        int light = 0;
        for (int y = frame.Height() / 2 - 30; y <= frame.Height() / 2 + 30; y += 2)
            for (int x = frame.Width() / 2 - 250; x <= frame.Width() / 2 + 250; x += 2)
                light += Near(frame.At(x, y), {255, 255, 255}, 70);
        EXPECT_EQ(light, 0) << "the turn message shows over the result panel";
    }
    Tap(client, *Find(client, "BattleComplete/Continue"));
    // Three things are awaited because the flow's state, the active scene and the shell need not
    // change in the same frame.
    ASSERT_TRUE(client.RunUntil([&] {
        return client.flow->CurrentState() == GameController::State::MainMenu && FirstScreenController::Current() &&
               client.ActiveScene() == "MainMenu";
    }));
    EXPECT_EQ(client.training->Current(), nullptr) << "the battle ended with the flow's";
    client.Frames(30);
    // Read through Current() once more, and not from the shell pointer above, which was taken
    // before the battle.
    EXPECT_EQ(FirstScreenController::Current()->Mode(), FirstScreenController::Current()->defaultMode);
    client.Shoot("arena-after-training.png");
}

TEST_F(MenuToBattleTest, ANewPlayersBattleWithItsOneValidDeckAsksForAMatchWithoutTheDecksLook)
{
    OwnEveryCard();
    GiveDecks(std::string(R"([{"deck_id":1,"name":"Alpha","cards":)") + Water + "}]");
    ClientLaunch client(dir.Path(), backend, input);
    BootToMenu(client);
    // The channel has to have been opened before the battle button is tapped, since the search
    // travels over it.
    ASSERT_TRUE(client.RunUntil([&] { return !RecordedOf(backend, "connect").empty(); }));
    ArenaScreenUI* arena = client.Find<ArenaScreenUI>();
    ASSERT_NE(arena, nullptr);
    Tap(client, arena->battleButton->Owner());
    ASSERT_TRUE(client.RunUntil([&] { return Requests("find_opponent") == 1; }));
    // The request as it went over the channel.
    std::optional<boost::json::object> search;
    // Looks at the value of each argument pair and keeps the last match. "stop_find_opponent"
    // contains the same text, but no stop has been sent at this point.
    for (const auto& message : RecordedOf(backend, "message"))
        for (const auto& pair : message.at("args").as_array())
            if (pair.as_array().at(1).as_string().find("find_opponent") != boost::json::string::npos)
                search = boost::json::parse(pair.as_array().at(1).as_string()).as_object();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->at("deck_id"), "1");
    EXPECT_EQ(search->at("use_customization"), false);
    EXPECT_NE(FirstScreenController::Current()->Mode(), MenuMode::PrepareForBattle) << "no preparation screen";

    // The search shows the opponent search; its cancel, enabled as the server allows, stops the
    // search on the server and the flow is back in the menu without the popup.
    ASSERT_TRUE(client.RunUntil([&] {
        // The popup is looked up anew on every pass, as it may not exist yet. Its cancel button
        // must also be in its normal state, or the tap further down would do nothing.
        OpponentSearchPopupUI* popup = client.Find<OpponentSearchPopupUI>();
        return client.flow->CurrentState() == GameController::State::FindingMatch && popup &&
               popup->Owner().ActiveInHierarchy() && popup->ButtonCancel &&
               popup->ButtonCancel->State() == Button::ButtonStates::Normal;
    })) << "the search popup with its cancel enabled";
    client.Frames(10);
    client.Shoot("opponent-search.png");
    // The stop requests as they went over the channel.
    const auto stops = [&] {
        std::size_t count = 0;
        for (const auto& message : RecordedOf(backend, "message"))
            for (const auto& pair : message.at("args").as_array())
                if (pair.as_array().at(1).as_string().find("stop_find_opponent") != boost::json::string::npos)
                    ++count;
        return count;
    };
    // Zero before the tap, so that the one counted after it must come from the cancel button.
    EXPECT_EQ(stops(), 0u);
    Tap(client, client.Find<OpponentSearchPopupUI>()->ButtonCancel->Owner());
    ASSERT_TRUE(client.RunUntil([&] { return stops() == 1; })) << "the cancel reached the server";
    ASSERT_TRUE(client.RunUntil([&] { return client.flow->CurrentState() == GameController::State::MainMenu; }))
        << GameController::StateName(client.flow->CurrentState());
    // Closing destroys the window; none is left on screen.
    EXPECT_TRUE(client.RunUntil([&] {
        OpponentSearchPopupUI* shown = client.Find<OpponentSearchPopupUI>();
        return !shown || !shown->Owner().ActiveInHierarchy();
    })) << "the popup has gone";
    // Checked again after the popup has gone, to show that closing it did not send a second stop.
    EXPECT_EQ(stops(), 1u);
}

TEST_F(MenuToBattleTest, WithoutDecksTheArenasButtonsShowTheNoDecksMessage)
{
    // No decks are handed to the backend here, which is the whole setup of this case.
    ClientLaunch client(dir.Path(), backend, input);
    BootToMenu(client);
    ArenaScreenUI* arena = client.Find<ArenaScreenUI>();
    ASSERT_NE(arena, nullptr);
    const std::string message = LocalizationService::Instance().GetValue(BattleContext::NoDecksMessage);
    // An empty text would make the search among the floating texts meaningless.
    ASSERT_FALSE(message.empty());
    for (Button* button : {arena->battleButton.Get(), arena->trainingButton.Get()}) {
        Tap(client, button->Owner());
        // Read straight after the tap, whose few frames leave the message still floating.
        const auto texts = FloatingTexts(client);
        EXPECT_NE(std::find(texts.begin(), texts.end(), message), texts.end()) << button->Owner().Name();
        EXPECT_EQ(FirstScreenController::Current()->Mode(), MenuMode::Main);
        // 200 frames are about 3.3 s of game time. The first button's message must be gone by
        // then, or it would pass for the second's.
        client.Frames(200); // the message has gone
    }
    EXPECT_EQ(Requests("find_opponent"), 0u);
}

// A client configuration that names no mana table of the game data cannot build a battle: the
// run fails there, with the popup, instead of reaching a menu whose every battle would throw.
TEST_F(ClientBootTest, AClientConfigurationWithoutAKnownManaTableEndsTheBootInThePopup)
{
    // Replaces the packed "main" bundle with one whose client configuration names a mana table
    // that does not exist.
    ServeBundle("main", {{"ClientGameInfo.json", R"({"manaPoolData":"no_such_table"})"}});
    ClientLaunch client(dir.Path(), backend);
    ASSERT_TRUE(client.RunUntil([&] { return client.LoadEnded(); }));
    client.Frames(3);
    // All the states themselves succeed; the failure comes afterwards, when the battle's game info
    // is to be built, so it shows in the log and the popup and not in a state's end event.
    EXPECT_EQ(Events("LoadStateEnd").back(), "WaitAllReady,True,");
    EXPECT_TRUE(log.Contains(std::string("Loading failed ") + GameLoader::GameInfoError));
    EXPECT_NE(client.PopupText(), "(no popup)");
    EXPECT_NE(client.ActiveScene(), "MainMenu");
    EXPECT_EQ(GameLoader::Current()->BattleGameInfo(), nullptr);
}

// A process ended by a signal has no exit code; -1 stands for it and cannot be mistaken for a real
// one, which lies between 0 and 255.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// A folder that was never created gives an empty list, so the caller's expectation fails with its
// own message where the iterator would have thrown. The order is that of the directory and is not
// sorted.
std::vector<std::string> PngsOf(const fs::path& folder, const std::string& prefix)
{
    std::vector<std::string> files;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind(prefix, 0) == 0 && entry.path().extension() == ".png")
                files.push_back(entry.path().filename().string());
    return files;
}

TEST_F(ClientBootTest, TheHeadlessClientBootsToTheMenuAndWritesTheScreensOfTheBoot)
{
    const fs::path shots = fs::path(QEL_SCREENSHOT_DIR) / "boot" / "client";
    // Pictures from an earlier run would satisfy the checks below even if this client wrote none.
    fs::remove_all(shots);
    // Runs the real executable once and hands back its output and exit code, with -1 for a timeout
    // or a signal. An empty url means the fixture's backend and an empty folder means shots; the
    // default cache name is shared between runs.
    auto run = [&](std::string* output, const std::string& url = {}, const std::string& cache = "client-cache",
                   const fs::path& folder = {}) {
        ChildProcess client(QEL_CLIENT_EXE,
                            {"--headless", "--backend", url.empty() ? backend.Url("") : url, "--frames", "90",
                             "--screenshot", (folder.empty() ? shots : folder).string(), "--screenshot-every", "0",
                             "--data", QEL_CLIENT_DATA_DIR, "--cache", (dir.Path() / cache).string()},
                            dir.Path(), {{"SDL_AUDIODRIVER", "dummy"}});
        const std::optional<int> status = client.WaitExit(std::chrono::seconds(120));
        *output = client.Output();
        return status ? ExitCode(*status) : -1;
    };
    std::string out;
    ASSERT_EQ(run(&out), 0) << out;
    EXPECT_NE(out.find("qel-client: main menu after "), std::string::npos) << out;
    EXPECT_FALSE(PngsOf(shots, "LoadingScene-").empty());
    EXPECT_FALSE(PngsOf(shots, "MainMenu-").empty());

    // Maintenance at the gate: the client stays on the maintenance screen.
    Script("method=gate.configuration&count=1&errorId=22&errorDescription=maintenance");
    ASSERT_EQ(run(&out), 0) << out;
    EXPECT_EQ(out.find("qel-client: main menu after "), std::string::npos) << out;
    // The folder still holds the first run's pictures, but that run went to the menu, so a
    // maintenance picture comes from this one.
    EXPECT_FALSE(PngsOf(shots, "maintenance-").empty());

    // A slow data server: a frame of the loading screen shows its bar part-filled (the bar is
    // 720 pixels wide around the middle, 401 pixels above the bottom).
    const fs::path slowShots = fs::path(QEL_SCREENSHOT_DIR) / "boot" / "slow-data";
    fs::remove_all(slowShots);
    // A backend of its own that delays its data, combined with a cache folder not used before,
    // makes the client download the bundles slowly enough for a picture to catch the bar half
    // done.
    TestBackendProcess slow({"--data", (dir.Path() / "served").string(), "--data-delay-ms", "300"});
    ASSERT_EQ(run(&out, slow.Url(""), "slow-cache", slowShots), 0) << out;
    EXPECT_NE(out.find("qel-client: main menu after "), std::string::npos) << out;
    IMG_Init(IMG_INIT_PNG);
    std::vector<std::string> partFilled;
    for (const std::string& name : PngsOf(slowShots, "LoadingScene-")) {
        Png frame(slowShots / name);
        ASSERT_TRUE(frame.Loaded()) << name;
        // The samples at 200 and 880 are symmetric about 540. A bar of 720 pixels around that
        // middle runs from 180 to 900, so each lies 20 pixels inside one end.
        const Rgb left = frame.At(200, 401);
        const Rgb right = frame.At(880, 401);
        // Part-filled means clearly green at the left end, with green more than 60 above red, and
        // still dark at the right, with green below 40. An empty bar fails the first test and a
        // full one the second.
        if (left.g > left.r + 60 && right.g < 40)
            partFilled.push_back(name);
    }
    EXPECT_FALSE(partFilled.empty()) << "no frame of the loading screen caught the bar mid-way";
}

} // namespace
} // namespace qel::test
