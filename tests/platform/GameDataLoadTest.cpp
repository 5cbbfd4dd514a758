#include "foundation/core/ApplicationPaths.h"
#include "foundation/bundles/BundleChecksum.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/DataObjectTypes.h"
#include "foundation/core/EngineLog.h"
#include "foundation/data/FoundationDataTypes.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/GameItem.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/LocalizationUtility.h"
#include "foundation/data/PlayerInfo.h"
#include "foundation/data/RManager.h"
#include "foundation/core/Statistics.h"
#include "foundation/data/VerFile.h"
#include "platform/FileBundleCache.h"

#include "foundation/support/LogCapture.h"
#include "foundation/support/TestTempDir.h"
#include "platform/support/TestFileServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace qel {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string instead of an error, so the mistake shows up
// in the comparison that uses it. Binary mode matters because sizes and checksums are taken over
// these bytes.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The packed game data of the build tree.
fs::path PackedBundles() { return fs::absolute("Bundles"); }

std::string FileUri(const fs::path& folder) { return "file://" + folder.lexically_normal().string() + "/"; }

// Records the small events in the order they are sent and drops the big ones. For BundleLoadStart
// the tests read args[0] as the source, "remote" or "local", and args[1] as the bundle name.
class StatCapture final : public Statistics::IStatLogger {
public:
    void Send(const std::string& data, const std::vector<std::string>& args) override { events.push_back({data, args}); }
    void SendBig(const std::string&, const std::string&, const std::vector<std::string>&) override {}
    std::vector<std::pair<std::string, std::vector<std::string>>> events;
};

using test::EngineLogCapture;

// RManager and Statistics are handed plain pointers to members of this fixture, so TearDown has to
// detach both before the members are destroyed.
class GameDataLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(PackedBundles() / "ver.json")) << "the build packs data/ into ./Bundles/";
        // The packed data also holds the types of the rules and the bots, which this library
        // cannot know: those records are skipped here.
        RegisterFoundationDataTypes();
        // This switch is process-wide and would change how later tests treat unknown types, so
        // TearDown turns it off again.
        DataObjectTypes::SetSkipUnregisteredTypes(true);
        RManager::Reset();
        // A default PlayerInfo clears options left by an earlier test, such as the flag that
        // forces embedded bundles.
        PlayerInfo::Install(PlayerInfo{});
        // The streaming folder is only named here, not created. A test that wants shipped bundles
        // has to make it and fill it before loading the config.
        ApplicationPaths::SetStreamingAssetsPath(_dir.Path() / "streaming");
        _cache = std::make_unique<FileBundleCache>(_dir.Path() / "cache");
        RManager::SetBundleCache(_cache.get());
        Statistics::RegisterLogger(&_stats);
    }
    void TearDown() override
    {
        Statistics::Dispose();
        DataObjectTypes::SetSkipUnregisteredTypes(false);
        GameContext::SetInstance(nullptr); // drops the bus subscriptions of the test
        // The fixture still owns the cache at this point. Clearing the pointer first keeps
        // RManager from holding one to an object that is about to be destroyed.
        RManager::SetBundleCache(nullptr);
        RManager::Reset();
    }

    // Steps a routine frame by frame; gives up after 20 s.
    static void Run(TimedRoutine routine)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!routine.Step()) {
            // A fatal assertion leaves only this function, not the test that called it. That is
            // why the loaders below check Completed() themselves after Run returns.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "routine did not finish";
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // The result object is shared between the routine and the test. Completed() is expected after
    // a failure as well as a success, so callers still have to check IsSuccess() or the error
    // code.
    static std::shared_ptr<AsyncOpResult> LoadConfig(const std::string& base)
    {
        auto result = std::make_shared<AsyncOpResult>();
        Run(RManager::LoadGameDataConfig(base, "ver.json", result));
        EXPECT_TRUE(result->Completed());
        return result;
    }
    static std::shared_ptr<AsyncOpResult> LoadMissing()
    {
        auto result = std::make_shared<AsyncOpResult>();
        Run(RManager::LoadMissingBundles(result));
        EXPECT_TRUE(result->Completed());
        return result;
    }
    static std::shared_ptr<AsyncOpResult> LoadStart(bool serverOnly)
    {
        auto result = std::make_shared<AsyncOpResult>();
        Run(RManager::LoadGameStartData(result, serverOnly));
        EXPECT_TRUE(result->Completed());
        return result;
    }
    // Starts a new run over the same cache folder, as the next launch would.
    void NewRun()
    {
        // Forgets the version file and the loaded bundles, while the files under the cache folder
        // stay. PlayerInfo and the streaming path are not set again here.
        RManager::Reset();
        _cache = std::make_unique<FileBundleCache>(_dir.Path() / "cache");
        // The assignment above destroyed the previous cache object, so the new one must be handed
        // over before any routine runs.
        RManager::SetBundleCache(_cache.get());
    }

    // Names come in the order RManager reports its bundles, and the callers compare whole vectors,
    // so an extra bundle fails them just as a missing one does.
    std::vector<std::string> LoadedNames() const
    {
        std::vector<std::string> names;
        for (const AssetBundle* bundle : RManager::LoadedBundles())
            names.push_back(bundle->Name());
        return names;
    }

    // Declared first so that it is destroyed last, after the cache object that works inside this
    // folder.
    test::TempDir _dir;
    std::unique_ptr<FileBundleCache> _cache;
    StatCapture _stats;
};

TEST_F(GameDataLoadTest, PackedVersionFileDescribesEveryBundleFile)
{
    std::optional<VerFile> ver = VerFile::Parse(ReadAll(PackedBundles() / "ver.json"));
    ASSERT_TRUE(ver.has_value());
    EXPECT_FALSE(ver->dataVersion.empty());
    ASSERT_GE(ver->remoteBundles.size(), 3u);
    // Other tests rely on the cards bundle being first: they take remoteBundles[0] for its hash or
    // checksum and expect it to be fetched before the localization bundle.
    EXPECT_EQ(ver->remoteBundles[0].name, RManager::CARDS_BUNDLE_NAME);
    ASSERT_NE(ver->GetBundleData(RManager::LOC_BUNDLE_NAME), nullptr);
    ASSERT_NE(ver->GetBundleData(RManager::MAIN_UI_BUNDLE_NAME), nullptr);
    for (const VerFile::BundleData& bundle : ver->remoteBundles) {
        const std::string bytes = ReadAll(PackedBundles() / bundle.name);
        // The size, hash and checksum are computed over the packed file as it lies on disk, not
        // over its unpacked entries.
        EXPECT_EQ(bundle.size, static_cast<std::int64_t>(bytes.size())) << bundle.name;
        EXPECT_EQ(bundle.hash, BundleChecksum::HashHex(bytes)) << bundle.name;
        EXPECT_EQ(bundle.crc, BundleChecksum::Crc32(bytes)) << bundle.name;
    }
}

TEST_F(GameDataLoadTest, EveryPackedBundleUnpacksFarBelowTheDefaultCap)
{
    // Authored data that grows within a hundredth of the cap calls for a new default.
    AssetBundle::Limits hundredth;
    // Opening every bundle under a hundredth of the default limit proves there is at least a
    // hundredfold margin. Open reports a refusal as a null pointer plus the error text.
    hundredth.maxTotalBytes = AssetBundle::Limits::DEFAULT_MAX_TOTAL_BYTES / 100;
    std::optional<VerFile> ver = VerFile::Parse(ReadAll(PackedBundles() / "ver.json"));
    ASSERT_TRUE(ver.has_value());
    for (const VerFile::BundleData& bundle : ver->remoteBundles) {
        std::string error;
        EXPECT_NE(AssetBundle::Open(bundle.name, ReadAll(PackedBundles() / bundle.name), error, hundredth), nullptr)
            << bundle.name << ": " << error;
    }
}

TEST_F(GameDataLoadTest, ServerModeLoadsOnlyTheCardsBundleFromTheLocalFolder)
{
    // Captures are created before the load, because a line logged earlier would not be seen. The
    // two are asked for different lines: the request line below comes from one, the database line
    // from the other.
    EngineLogCapture engineLog;
    test::LogLinesCapture log;
    ASSERT_TRUE(LoadConfig(FileUri(PackedBundles()))->IsSuccess());
    EXPECT_TRUE(log.Contains("LoadGameDataConfig: Sending Web Request: " + FileUri(PackedBundles()) + "ver.json"));
    EXPECT_EQ(RManager::DATA_VERSION(), VerFile::Parse(ReadAll(PackedBundles() / "ver.json"))->dataVersion);

    // LoadMissing is deliberately not called: in server mode the start-data step brings in the
    // cards bundle by itself.
    auto result = LoadStart(true);
    ASSERT_TRUE(result->IsSuccess()) << result->Error().Code();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{RManager::CARDS_BUNDLE_NAME});
    // The count is read after the load, so the expected line follows the packed data and needs no
    // edit when items are added.
    EXPECT_TRUE(engineLog.Contains("DataObjectDatabase.Setup(Count=" + std::to_string(DataObjectDatabase::Count()) +
                                   "):"));
    EXPECT_GT(DataObjectDatabase::Count(), 0u);
    EXPECT_NE(DataObjectDatabase::GetItem<GameItem>("gold"), nullptr);
}

TEST_F(GameDataLoadTest, StartDataNeedsAVersionFileAndTheCardsBundle)
{
    // No config was loaded in this test yet, so the routine has no version file to work from and
    // must end with an error rather than wait.
    EXPECT_EQ(LoadStart(true)->Error().Code(), "Can't LoadGameStartData without ver file");

    test::TempDir folder;
    // An empty bundle list is still a valid version file. The config step therefore succeeds, and
    // the absence of the cards bundle comes out only in the start-data step.
    std::ofstream(folder.Path() / "ver.json") << R"({"dataVersion":"x","remoteBundles":[]})";
    EngineLogCapture engineLog;
    ASSERT_TRUE(LoadConfig(FileUri(folder.Path()))->IsSuccess());
    EXPECT_EQ(LoadStart(true)->Error().Code(), "Routine LoadCardsBundle failed: Missing bundle game_data/cards_main");
    EXPECT_TRUE(engineLog.Contains("Missing bundle game_data/cards_main"));

    std::ofstream(folder.Path() / "ver.json") << "not a version file";
    // Without a new run the version file accepted above would still be in place and could hide the
    // failure of this one.
    NewRun();
    // Only the start of the message is fixed. The rest depends on whether parsing or reading
    // failed, and both cases here share the same prefix.
    EXPECT_NE(LoadConfig(FileUri(folder.Path()))->Error().Code().find("Can't load game data config: "),
              std::string::npos);
    NewRun();
    EXPECT_NE(LoadConfig(FileUri(folder.Path() / "absent"))->Error().Code().find("Can't load game data config: "),
              std::string::npos);
}

TEST_F(GameDataLoadTest, ClientDownloadsMissingBundlesThenFindsThemCached)
{
    test::TestFileServer server(PackedBundles());
    test::LogLinesCapture log;
    ASSERT_TRUE(LoadConfig(server.BaseUrl())->IsSuccess());
    // A copy, because the list is used again after NewRun has reset RManager.
    const VerFile ver = *RManager::CurrentVerFile();
    // The cache folder starts out empty and nothing is shipped, so the whole list counts as
    // missing.
    EXPECT_EQ(RManager::MissingBundles().size(), ver.remoteBundles.size());
    EXPECT_TRUE(log.Contains("Not Found Cached Bundle game_data/cards_main, ver requied: "));

    auto missing = LoadMissing();
    ASSERT_TRUE(missing->IsSuccess()) << missing->Error().Code();
    // A cached version is identified by the bundle's hash, so exactly one entry equal to the hash
    // in the version file means that the right content was kept.
    for (const VerFile::BundleData& bundle : ver.remoteBundles)
        EXPECT_EQ(_cache->GetCachedVersions(bundle.name), std::vector<std::string>{bundle.hash}) << bundle.name;
    EXPECT_TRUE(log.Contains("Start loading AssetBundle game_data/cards_main from " + server.BaseUrl() +
                             "game_data/cards_main"));
    ASSERT_FALSE(_stats.events.empty());
    EXPECT_EQ(_stats.events[0].first, "BundleLoadStart");
    EXPECT_EQ(_stats.events[0].second[0], "remote");

    auto start = LoadStart(false);
    ASSERT_TRUE(start->IsSuccess()) << start->Error().Code();
    EXPECT_EQ(LoadedNames().size(), ver.remoteBundles.size());
    // The language is chosen after the load, and the lookups below then find the English text both
    // by key and through the item.
    LocalizationService::Instance().SetLanguage("en");
    EXPECT_EQ(LocalizationUtility::LocalizeKey("Item.Gold.Name"), "Gold");
    EXPECT_EQ(DataObjectDatabase::GetItem<GameItem>("gold")->ItemName(), "Gold");
    EXPECT_TRUE(RManager::LoadAsset(RManager::MAIN_UI_BUNDLE_NAME, RManager::CLIENT_GAME_INFO_ASSET).has_value());

    // The next launch finds every bundle in the cache and fetches nothing.
    NewRun();
    // Counted before the second run so that its requests can be told apart. If the first run made
    // four, for one version file and three bundles, the total at the end must be five.
    const std::size_t requestsBefore = server.RequestedPaths().size();
    // Removes the lines of the first run, which could otherwise satisfy the checks below.
    log.Clear();
    ASSERT_TRUE(LoadConfig(server.BaseUrl())->IsSuccess());
    EXPECT_TRUE(RManager::MissingBundles().empty());
    EXPECT_TRUE(log.Contains("Found Cached Bundle game_data/cards_main, hash = " + ver.remoteBundles[0].hash));
    ASSERT_TRUE(LoadMissing()->IsSuccess());
    ASSERT_TRUE(LoadStart(false)->IsSuccess());
    EXPECT_TRUE(log.Contains("Start reading cached AssetBundle game_data/cards_main from "));
    EXPECT_EQ(server.RequestedPaths().size(), requestsBefore + 1) << "only ver.json again";
}

TEST_F(GameDataLoadTest, ShippedBundleOfTheSameHashIsReadFromTheShippedFiles)
{
    const VerFile ver = *VerFile::Parse(ReadAll(PackedBundles() / "ver.json"));
    const VerFile::BundleData loc = *ver.GetBundleData(RManager::LOC_BUNDLE_NAME);
    const fs::path shipped = _dir.Path() / "streaming" / "Bundles" / "win";
    // The bundle name contains a folder, game_data/localization, and copy_file does not create
    // missing parents.
    fs::create_directories(shipped / "game_data");
    fs::copy_file(PackedBundles() / loc.name, shipped / loc.name);
    // The shipped version file lists the localization bundle alone, with the same hash as the
    // remote one. Equal hashes are what allow the shipped copy to stand in for a download.
    VerFile shippedVer{"shipped", {loc}};
    std::ofstream(shipped / "ver.json") << JsonRecord::Serialize(shippedVer);

    test::TestFileServer server(PackedBundles());
    test::LogLinesCapture log;
    ASSERT_TRUE(LoadConfig(server.BaseUrl())->IsSuccess());
    EXPECT_TRUE(log.Contains("Embedded data version: shipped"));
    EXPECT_TRUE(log.Contains("Embedded Bundle found game_data/localization"));
    // One bundle is covered by the shipped copy, so with three remote bundles two would be
    // missing.
    EXPECT_EQ(RManager::MissingBundles().size(), ver.remoteBundles.size() - 1);

    ASSERT_TRUE(LoadMissing()->IsSuccess());
    auto start = LoadStart(false);
    ASSERT_TRUE(start->IsSuccess()) << start->Error().Code();
    EXPECT_TRUE(log.Contains("Start loading AssetBundle game_data/localization from file://" +
                             (shipped / loc.name).lexically_normal().string()));
    bool sawLocal = false;
    // Statistics arrive for all bundles, so the event is picked by name. The flag takes its value
    // from the last matching event, and it stays false if there is none.
    for (const auto& [name, args] : _stats.events)
        if (name == "BundleLoadStart" && args.at(1) == loc.name)
            sawLocal = args.at(0) == "local";
    EXPECT_TRUE(sawLocal);
    for (const std::string& path : server.RequestedPaths())
        EXPECT_NE(path, "/" + loc.name) << "a shipped bundle is never downloaded";

    // A shipped file that cannot be read fails as a "Reading" of the shipped address.
    fs::remove(shipped / loc.name);
    // Clears every copy kept by the first run. The shipped ver.json still lists the bundle, so the
    // config and missing-bundle steps succeed, and the error appears only when the start data
    // reads the removed file.
    fs::remove_all(_dir.Path() / "cache");
    NewRun();
    ASSERT_TRUE(LoadConfig(server.BaseUrl())->IsSuccess());
    ASSERT_TRUE(LoadMissing()->IsSuccess());
    EXPECT_NE(LoadStart(false)->Error().Code().find("Routine LoadAllBundles failed: Reading file://" +
                                                    (shipped / loc.name).lexically_normal().string() + " failed: "),
              std::string::npos);
}

TEST_F(GameDataLoadTest, FailedDownloadStopsTheList)
{
    test::TestFileServer server(PackedBundles());
    // The override affects this one path, and other paths are still served from the packed folder.
    // Bundles are fetched in list order, so cards has already arrived when this one fails.
    server.SetOverride("/game_data/localization", {404, "gone"});
    ASSERT_TRUE(LoadConfig(server.BaseUrl())->IsSuccess());
    test::LogLinesCapture log;
    auto missing = LoadMissing();
    EXPECT_FALSE(missing->IsSuccess());
    EXPECT_EQ(missing->Error().Code(), "Downloading " + server.BaseUrl() + "game_data/localization failed: HTTP 404");
    EXPECT_TRUE(log.Contains("Error loading AssetBundle game_data/localization: Downloading "));
    // The list is abandoned at the first failure, so the main bundle must not appear among the
    // requested paths.
    for (const std::string& path : server.RequestedPaths())
        EXPECT_NE(path, "/main") << "bundles after the failed one are not fetched";
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{RManager::CARDS_BUNDLE_NAME}) << "earlier bundles stay loaded";
    EXPECT_TRUE(_cache->GetCachedVersions(RManager::LOC_BUNDLE_NAME).empty());
}

TEST_F(GameDataLoadTest, DownloadWithTheWrongChecksumFailsAndIsNotKept)
{
    VerFile ver = *VerFile::Parse(ReadAll(PackedBundles() / "ver.json"));
    // Only the checksum is changed. The size and hash still match the served file, so the CRC
    // check is the one that has to reject it.
    ver.remoteBundles[0].crc += 1;
    test::TestFileServer server(PackedBundles());
    server.SetOverride("/ver.json", {200, JsonRecord::Serialize(ver)});
    ASSERT_TRUE(LoadConfig(server.BaseUrl())->IsSuccess());
    auto missing = LoadMissing();
    EXPECT_FALSE(missing->IsSuccess());
    EXPECT_NE(missing->Error().Code().find("Downloading " + server.BaseUrl() + "game_data/cards_main failed: CRC"),
              std::string::npos)
        << missing->Error().Code();
    EXPECT_TRUE(_cache->GetCachedVersions(RManager::CARDS_BUNDLE_NAME).empty());
}

TEST_F(GameDataLoadTest, OlderCachedVersionIsClearedAndFetchedAgain)
{
    test::TestFileServer server(PackedBundles());
    // A made-up version name as long as a real hash. An entry in the cache is a file named after
    // the hash inside the bundle's own folder.
    const std::string old = std::string(32, 'a');
    fs::create_directories(_cache->BundleFolder(RManager::CARDS_BUNDLE_NAME));
    std::ofstream(_cache->BundleFolder(RManager::CARDS_BUNDLE_NAME) / old) << "old";
    test::LogLinesCapture log;
    // The config step alone clears the outdated entry and lists the bundle as missing. No download
    // has to run for that.
    ASSERT_TRUE(LoadConfig(server.BaseUrl())->IsSuccess());
    EXPECT_TRUE(log.Contains(", ver available: " + old));
    EXPECT_TRUE(_cache->GetCachedVersions(RManager::CARDS_BUNDLE_NAME).empty());
    EXPECT_EQ(RManager::MissingBundles().front().name, RManager::CARDS_BUNDLE_NAME);
}

TEST_F(GameDataLoadTest, ForcedShippedVersionFileIsAnnouncedWhileTheRemoteVersionIsKept)
{
    const fs::path shipped = _dir.Path() / "streaming" / "Bundles" / "win";
    fs::create_directories(shipped);
    std::ofstream(shipped / "ver.json") << R"({"dataVersion":"shipped-9","remoteBundles":[]})";
    PlayerInfo info;
    // With this flag the shipped version file takes the place of the remote one as the current
    // file, although the remote one is still read.
    info.options = PlayerInfo::ForceUseEmbeddedBundlesFlag;
    PlayerInfo::Install(info);

    std::vector<std::string> announced;
    IMessagingCenter* bus = GameContext::Instance().Get<IMessagingCenter>();
    ASSERT_NE(bus, nullptr);
    // The handler writes to a local of this test. The subscription ends in TearDown, when the game
    // context that owns the bus is dropped.
    bus->Subscribe<DataConfigLoaded>(MessageHandler<DataConfigLoaded>::Keyed(
        this, "announced", [&](const DataConfigLoaded& message) { announced.push_back(message.Version); }));
    ASSERT_TRUE(LoadConfig(FileUri(PackedBundles()))->IsSuccess());
    EXPECT_EQ(announced, std::vector<std::string>{"shipped-9"});
    // Two versions are tracked apart: DATA_VERSION() keeps the remote one, while the announcement
    // and the current version file carry the shipped one.
    EXPECT_EQ(RManager::DATA_VERSION(), VerFile::Parse(ReadAll(PackedBundles() / "ver.json"))->dataVersion);
    EXPECT_EQ(RManager::CurrentVerFile()->dataVersion, "shipped-9");

    // Forcing shipped bundles without a shipped version file is a failure, not a hang.
    fs::remove(shipped / "ver.json");
    // NewRun does not install another PlayerInfo, so the forcing flag still applies, now with no
    // shipped file to satisfy it.
    NewRun();
    EXPECT_FALSE(LoadConfig(FileUri(PackedBundles()))->IsSuccess());
}

TEST_F(GameDataLoadTest, AssetsOfBundlesThatAreNotLoaded)
{
    test::LogLinesCapture log;
    // Asking before anything is loaded is not an error for the caller: the list is empty and the
    // single asset has no value, with only a log line to tell why.
    EXPECT_TRUE(RManager::LoadAllAssets<DataObject>().empty());
    EXPECT_FALSE(RManager::LoadAsset(RManager::MAIN_UI_BUNDLE_NAME, RManager::CLIENT_GAME_INFO_ASSET).has_value());
    EXPECT_TRUE(log.Contains("LoadAsset failed: "));

    ASSERT_TRUE(LoadConfig(FileUri(PackedBundles()))->IsSuccess());
    ASSERT_TRUE(LoadStart(true)->IsSuccess());
    // Drops the events of the first load, so that an empty list afterwards proves the second one
    // sent none.
    _stats.events.clear();
    // Loading the same bundle again completes at once, without statistics.
    ASSERT_TRUE(LoadStart(true)->IsSuccess());
    EXPECT_TRUE(_stats.events.empty());
    EXPECT_EQ(RManager::LoadedBundles().size(), 1u);
}

TEST_F(GameDataLoadTest, BundleNameThatIsAnAddressOfItsOwnIsRefused)
{
    test::TestFileServer server(PackedBundles());
    server.SetOverride("/ver.json", {200, R"({"dataVersion":"1","remoteBundles":[
        {"name":"file:///etc/passwd","hash":"00000000000000000000000000000000","size":1}]})"});
    // The version file is accepted as it is. The name is refused when the bundle is about to be
    // loaded, and the message says "Loading" because no download was begun.
    ASSERT_TRUE(LoadConfig(server.BaseUrl())->IsSuccess());
    auto missing = LoadMissing();
    EXPECT_EQ(missing->Error().Code(), "Loading file:///etc/passwd failed: invalid bundle name");
}

TEST_F(GameDataLoadTest, DamagedOrStaleCachedBundleIsRefusedAndReadAgainFromTheDataFolder)
{
    const VerFile ver = *VerFile::Parse(ReadAll(PackedBundles() / "ver.json"));
    // Refers into ver, which therefore has to outlive the loop below.
    const VerFile::BundleData& cards = *ver.GetBundleData(RManager::CARDS_BUNDLE_NAME);
    const std::string good = ReadAll(PackedBundles() / cards.name);
    const std::string address = FileUri(PackedBundles()) + cards.name;
    const struct {
        const char* damage;
        // The bytes written over the good cache entry. The first two cannot be read as a whole
        // archive, while the third opens normally and can be told apart only by its hash.
        std::string kept;
    } cases[] = {
        {"not an archive", "garbage"},
        {"cut short", good.substr(0, good.size() / 2)},
        // Another data's bundle under this version: a readable archive with the wrong content.
        {"stale", ReadAll(PackedBundles() / RManager::LOC_BUNDLE_NAME)},
    };
    for (const auto& c : cases) {
        // Every case starts from an empty cache, so the first load below stores a good entry to be
        // damaged.
        fs::remove_all(_dir.Path() / "cache");
        NewRun();
        ASSERT_TRUE(LoadConfig(FileUri(PackedBundles()))->IsSuccess()) << c.damage;
        ASSERT_TRUE(LoadStart(true)->IsSuccess()) << c.damage;
        const fs::path kept = _cache->BundleFolder(cards.name) / cards.hash;
        ASSERT_EQ(ReadAll(kept), good) << c.damage;
        // The file keeps the name of the good hash while its content changes. The temporary stream
        // closes at the end of the statement, so the new bytes are on disk before the next run
        // opens them.
        std::ofstream(kept, std::ios::binary | std::ios::trunc) << c.kept;

        NewRun();
        // Created after the good load, so the damage message can only come from the second run.
        test::LogLinesCapture log;
        ASSERT_TRUE(LoadConfig(FileUri(PackedBundles()))->IsSuccess()) << c.damage;
        auto start = LoadStart(true);
        ASSERT_TRUE(start->IsSuccess()) << c.damage << ": " << start->Error().Code();
        EXPECT_EQ(LoadedNames(), std::vector<std::string>{RManager::CARDS_BUNDLE_NAME}) << c.damage;
        EXPECT_TRUE(log.Contains("Bundle cache: the kept " + kept.string() + " is damaged (its hash is " +
                                 BundleChecksum::HashHex(c.kept) + ", the version file names " + cards.hash +
                                 "); reading " + address + " again"))
            << c.damage;
        // Loading successfully is not enough: the entry must hold the good bytes again, or each
        // later launch would repeat the fallback.
        EXPECT_EQ(ReadAll(kept), good) << c.damage << ": the entry is repaired";
    }
}

TEST(FileBundleCacheTest, TheDefaultFolderIsPerUser)
{
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // Copied before the first setenv, because changing the environment may invalidate the pointers
    // from getenv. Later those pointers are used only to tell an unset variable from an empty one.
    const std::string savedXdg = xdg ? xdg : "";
    const std::string savedHome = home ? home : "";
    // An absolute XDG_CACHE_HOME wins, a relative or empty one falls back to .cache under HOME,
    // and with neither there is no root at all.
    const struct {
        const char* xdg;
        const char* home;
        const char* root;
    } cases[] = {
        {"/x/cache", "/home/u", "/x/cache/qel/bundles"},
        {"relative", "/home/u", "/home/u/.cache/qel/bundles"},
        {"", "/home/u", "/home/u/.cache/qel/bundles"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        setenv("XDG_CACHE_HOME", c.xdg, 1);
        setenv("HOME", c.home, 1);
        std::string error;
        const auto root = FileBundleCache::DefaultRoot(error);
        EXPECT_EQ(root ? root->string() : std::string(), c.root) << c.xdg << " " << c.home;
        // Exactly one of the two is given: a root with an empty error, or an error without a root.
        EXPECT_EQ(error.empty(), root.has_value()) << error;
    }
    // A variable that was unset is removed again rather than set to an empty string, so the
    // environment is left as it was found.
    savedXdg.empty() && !xdg ? unsetenv("XDG_CACHE_HOME") : setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
    savedHome.empty() && !home ? unsetenv("HOME") : setenv("HOME", savedHome.c_str(), 1);
}

TEST(FileBundleCacheTest, AFolderThatCannotBeMadeIsAnErrorNamingIt)
{
    test::TempDir dir;
    std::ofstream(dir.Path() / "file") << "x";
    // The parent of the cache folder is a regular file, so creating the folder fails whatever
    // permissions the test runs with.
    FileBundleCache cache(dir.Path() / "file" / "cache");
    std::string error;
    EXPECT_FALSE(cache.Prepare(error));
    // rfind with position 0 matches only at the very start, so this is a prefix test. The reason
    // that follows the colon is left open.
    EXPECT_EQ(error.rfind("cannot make the bundle cache folder " + (dir.Path() / "file" / "cache").string() + ": ", 0),
              0u)
        << error;
}

TEST(FileBundleCacheTest, BundleNamesNeverLeaveTheCacheFolder)
{
    FileBundleCache cache("/cache");
    // Each name must map to one single folder directly under the root. For "a/b" a plain join
    // would give /cache/a/b, whose parent is /cache/a, and the check would fail.
    for (const char* name : {"../../etc", "a/b", "..", ""})
        EXPECT_EQ(cache.BundleFolder(name).parent_path(), fs::path("/cache")) << name;
}

} // namespace
} // namespace qel
