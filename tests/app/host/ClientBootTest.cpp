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
#include "app/state/PlayerDataController.h"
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
#include "ui/support/FrameworkFakes.h" // StatsCapture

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

const std::vector<std::string> StateNames = {
    "PlatformInit",  "AuthenticateWithSavedAuth", "GateInit",     "Authenticating", "Checking for game update",
    "LoadGameDataConfig", "LoadMissingBundles",   "LoadGameData", "ABTestInit",     "WaitAllReady"};

// The packed game data served as the data server's version "1" for this platform.
void ServeBundles(const fs::path& dataRoot)
{
    const fs::path folder = dataRoot / "1" / "win";
    fs::create_directories(folder);
    fs::copy(QEL_BUNDLES_DIR, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// One launch of the client on the host: its persistent records, bundle cache and data server
// folder live in `dir` and survive into the next launch made on the same dir.
class ClientLaunch {
public:
    ClientLaunch(const fs::path& dir, const TestBackendProcess& backend)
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
        DataObjectTypes::SetSkipUnregisteredTypes(true);
        RManager::Reset();
        cache = std::make_unique<FileBundleCache>(dir / "cache");
        RManager::SetBundleCache(cache.get());
        ClientHostOptions options;
        options.dataRoot = QEL_CLIENT_DATA_DIR;
        host.emplace(options);
        RegisterEconomyComponents(host->GetEngine().Components());
        RegisterCollectionComponents(host->GetEngine().Components());
        GameController::Services services;
        services.engine = &host->GetEngine();
        services.device = GameContext::Instance().Get<IDeviceInfo>();
        flow = std::make_unique<GameController>(std::move(services));
        load = host->LoadScene("LoadingScene");
    }
    ~ClientLaunch()
    {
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
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            host->Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            host->Frame(1.0f / 60);
    }
    bool LoadEnded()
    {
        GameLoader* loader = GameLoader::Current().Get();
        return loader && loader->LoadResult()->Completed();
    }

    template <class T>
    T* Find()
    {
        for (Scene* scene : GetEngine().Scenes().LoadedScenes())
            for (SceneObject* root : scene->RootObjects())
                if (T* found = root->GetInChildren<T>(true))
                    return found;
        return nullptr;
    }
    std::string PopupText()
    {
        TextPopupUI* popup = Find<TextPopupUI>();
        ITextComponent* text = popup && popup->text ? popup->text->Get<ITextComponent>() : nullptr;
        return text ? text->Text() : "(no popup)";
    }

    void Shoot(const std::string& name) { host->SaveScreenshot(fs::path(QEL_SCREENSHOT_DIR) / "boot" / name); }

    std::unique_ptr<FileBundleCache> cache;
    std::optional<ClientHost> host;
    std::unique_ptr<GameController> flow;
    std::shared_ptr<SceneOperation> load;
};

class ClientBootTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    ClientBootTest() : backend({"--data", (dir.Path() / "served").string(), "--token-prefix", TokenPrefix})
    {
        ServeBundles(dir.Path() / "served");
    }
    // Every session token the backend hands out starts with it; no log line may hold it.
    static constexpr const char* TokenPrefix = "plantedboottoken";

    void Script(const std::string& query) { ASSERT_FALSE(HttpGet(backend.Url("/_test/script?" + query)).empty()); }
    std::size_t Requests(const std::string& method) { return RecordedOf(backend, method).size(); }

    // The arguments of the events of one name, joined by ",".
    std::vector<std::string> Events(const std::string& name) const
    {
        std::vector<std::string> out;
        for (const auto& line : stats.events)
            if (line.rfind(name + ":", 0) == 0)
                out.push_back(line.substr(name.size() + 1));
        return out;
    }

    TempDir dir;
    TestBackendProcess backend;
    StatsCapture stats;
    EngineLogCapture log;
};

TEST_F(ClientBootTest, BootsToTheMainMenuThroughTheTenStatesAndTheNextStartReusesTheSavedSignIn)
{
    {
        ClientLaunch client(dir.Path(), backend);
        ASSERT_TRUE(client.RunUntil([&] { return client.ActiveScene() == "MainMenu"; }));
        std::vector<std::string> ends;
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
            const bool ready = PlayerDataController::IsPlayerDataReady();
            if (!ready) {
                client.Frames(1);
                // The data may have come during that frame, and the overlay gone with it.
                if (!PlayerDataController::IsPlayerDataReady())
                    (Loading::IsActive() ? coveredFrames : uncoveredWhileLoading) += 1;
            }
            return ready && !Loading::IsActive();
        })) << "the overlay is gone once the decks and the inventory are ready";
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
        for (const std::string& line : log.lines)
            EXPECT_EQ(line.find(TokenPrefix), std::string::npos) << "a session token in the log: " << line;
        for (const std::string& event : stats.events)
            EXPECT_EQ(event.find(TokenPrefix), std::string::npos) << "a session token in the analytics: " << event;

        // A backend call that later fails with maintenance replaces the menu.
        GameContext::Instance().Get<MainServerController>()->ShowMaintenance.Raise(GameError("ERR::ServerMaintenance"));
        EXPECT_TRUE(client.RunUntil([&] {
            return client.ActiveScene() == "maintenance" && client.Find<MaintenanceUI>() &&
                   client.GetEngine().Scenes().LoadedScenes().size() == 1;
        })) << "the maintenance scene alone";
    }
    HttpGet(backend.Url("/_test/reset"));
    stats.events.clear();
    ClientLaunch again(dir.Path(), backend);
    ASSERT_TRUE(again.RunUntil([&] { return again.ActiveScene() == "MainMenu"; }));
    EXPECT_EQ(Requests("auth.authenticate"), 0u) << "the saved sign-in is used";
    EXPECT_EQ(Requests("gate.configuration"), 1u);
}

TEST_F(ClientBootTest, TheBootsBackendClientServesTheMenusSearchThroughTheMatchmakingChannel)
{
    ClientLaunch client(dir.Path(), backend);
    ASSERT_TRUE(client.RunUntil([&] { return client.ActiveScene() == "MainMenu"; }));
    MatchmakingController* matchmaking = GameController::Instance()->Matchmaking();
    ASSERT_NE(matchmaking, nullptr) << "the flow has the boot's matchmaking in the main menu";
    ASSERT_TRUE(client.RunUntil([&] {
        const auto connects = RecordedOf(backend, "connect");
        return !connects.empty() && connects.back().at("args").as_array().at(0).as_array().at(1).as_string() != "(refused)";
    })) << "the channel connects with the boot's sign-in";

    // What the arena's quick match asks for.
    matchmaking->FindMatch(false, std::string("1"));
    ASSERT_TRUE(client.RunUntil([&] { return Requests("find_opponent") == 1; }));
    // The search's push moves the flow: the menu shows the opponent search.
    ASSERT_TRUE(client.RunUntil([&] { return client.flow->CurrentState() == GameController::State::FindingMatch; }));
    EXPECT_TRUE(matchmaking->CanCancelMM());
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
    client.Frames(2);
    const std::vector<std::string> starts = Events("LoadStateStart");
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back(), "GateInit") << "no later state starts";
    const std::vector<std::string> ends = Events("LoadStateEnd");
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back().rfind("GateInit,False,", 0), 0u) << ends.back();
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
    EXPECT_TRUE(GameLoader::Current()->IsShutdown());
    client.Shoot("gate-error.png");

    // OK closes the popup; the boot is not tried again.
    Button* ok = client.Find<TextPopupUI>()->button->Get<Button>();
    ASSERT_NE(ok, nullptr);
    ok->ClickEvent();
    client.Frames(30);
    EXPECT_EQ(client.Find<TextPopupUI>(), nullptr);
    EXPECT_EQ(Events("LoadStateStart").size(), starts.size());
}

TEST_F(ClientBootTest, MaintenanceAtTheGateShowsTheMaintenanceSceneOnceWithoutRetry)
{
    Script("method=gate.configuration&count=1&errorId=22&errorDescription=maintenance");
    ClientLaunch client(dir.Path(), backend);
    ASSERT_TRUE(client.RunUntil([&] { return client.ActiveScene() == "maintenance" && client.Find<MaintenanceUI>(); }));
    client.Frames(3);
    EXPECT_EQ(Requests("gate.configuration"), 1u) << "maintenance is not tried again";
    MaintenanceUI* screen = client.Find<MaintenanceUI>();
    EXPECT_EQ(screen->header->Get<ITextComponent>()->Text(), "Maintenance");
    EXPECT_EQ(screen->text->Get<ITextComponent>()->Text(), LocalizationUtility::LocalizeKey("ERR::ServerMaintenance"));
    EXPECT_FALSE(screen->text->Get<ITextComponent>()->Text().empty()) << "the built-in texts are there";
    EXPECT_FALSE(screen->retryButton->Owner().ActiveSelf()) << "no retry";
    std::vector<std::string> loaded;
    for (Scene* scene : client.GetEngine().Scenes().LoadedScenes())
        loaded.push_back(scene->Name());
    EXPECT_EQ(loaded, std::vector<std::string>{"maintenance"}) << "every other scene is unloaded";
    EXPECT_TRUE(log.Contains("Loading failed ERR::ServerMaintenance"));
    client.Shoot("maintenance.png");

    GameLoader::ShowMaintenanceScreen();
    client.Frames(5);
    EXPECT_EQ(client.GetEngine().Scenes().LoadedScenes().size(), 1u) << "a second request does nothing";
}

TEST_F(ClientBootTest, ARequiredUpdateSetsTheGateReplyButStartsNoBackendClientAndEndsInThePopup)
{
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
    ClientLaunch client(dir.Path(), backend);
    ASSERT_TRUE(client.RunUntil([&] { return client.LoadEnded(); }));
    client.Frames(2);
    const std::vector<std::string> ends = Events("LoadStateEnd");
    ASSERT_FALSE(ends.empty());
    EXPECT_NE(ends.back().find(",False,"), std::string::npos) << ends.back();
    EXPECT_TRUE(ends.back().rfind("LoadMissingBundles,", 0) == 0 || ends.back().rfind("LoadGameData,", 0) == 0)
        << ends.back();
    EXPECT_NE(client.PopupText(), "(no popup)");
    EXPECT_NE(client.ActiveScene(), "MainMenu");
}

int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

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
    fs::remove_all(shots);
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
    EXPECT_FALSE(PngsOf(shots, "maintenance-").empty());

    // A slow data server: a frame of the loading screen shows its bar part-filled (the bar is
    // 720 pixels wide around the middle, 401 pixels above the bottom).
    const fs::path slowShots = fs::path(QEL_SCREENSHOT_DIR) / "boot" / "slow-data";
    fs::remove_all(slowShots);
    TestBackendProcess slow({"--data", (dir.Path() / "served").string(), "--data-delay-ms", "300"});
    ASSERT_EQ(run(&out, slow.Url(""), "slow-cache", slowShots), 0) << out;
    EXPECT_NE(out.find("qel-client: main menu after "), std::string::npos) << out;
    IMG_Init(IMG_INIT_PNG);
    std::vector<std::string> partFilled;
    for (const std::string& name : PngsOf(slowShots, "LoadingScene-")) {
        Png frame(slowShots / name);
        ASSERT_TRUE(frame.Loaded()) << name;
        const Rgb left = frame.At(200, 401);
        const Rgb right = frame.At(880, 401);
        if (left.g > left.r + 60 && right.g < 40)
            partFilled.push_back(name);
    }
    EXPECT_FALSE(partFilled.empty()) << "no frame of the loading screen caught the bar mid-way";
}

} // namespace
} // namespace qel::test
