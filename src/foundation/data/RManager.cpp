/*
 * Loads the game's data in stages that share one process-wide State. LoadGameDataConfig fetches
 * and parses the version file, prepares the shipped bundles and finds out which remote bundles are
 * missing. LoadMissingBundles can then fetch those with a size display, and LoadGameStartData runs
 * the LOAD_ROUTINES in order, which load bundles and fill the localization and object databases.
 * The loading coroutines report success or failure through the AsyncOpResult they are given, and
 * their transfer loops call Update themselves after each frame wait.
 */
#include "foundation/data/RManager.h"

#include "foundation/bundles/BundleChecksum.h"
#include "foundation/localization/CompositeFormat.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/localization/Database.h"
#include "foundation/bundles/EmbeddedBundles.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "foundation/http/HttpMultiClient.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/localization/LocalizationObject.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/core/Log.h"
#include "foundation/data/PlayerInfo.h"
#include "foundation/async/ProgressInfo.h"
#include "foundation/core/Statistics.h"
#include "foundation/localization/TextLocalizationReader.h"

#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>

#include <algorithm>
#include <set>
#include <unordered_set>

namespace qel {

namespace {

// Adapts a BundleRequest to the progress interface. It shares ownership of the request, so a
// progress display may keep asking after the coroutine that started the request has ended.
class BundleRequestView final : public IWebRequestOperation {
public:
    explicit BundleRequestView(std::shared_ptr<const BundleRequest> request) : _request(std::move(request)) {}
    // A finished request reports 1 even when it failed, whatever fraction was received.
    float Progress() const override { return _request->done ? 1.0f : _request->progress.Fraction(); }
    bool IsDone() const override { return _request->done; }
    std::uint64_t DownloadedBytes() const override { return _request->progress.ReceivedBytes(); }

private:
    std::shared_ptr<const BundleRequest> _request;
};

// The data behind the static RManager functions. Reset clears the loading results but leaves
// bundleCache and http alone, so the host's cache stays set for another load.
struct State {
    std::optional<std::string> dataVersion;
    std::optional<VerFile> verFile;
    // Remote bundles that were neither cached nor shipped when ProcessRemoteBundles looked.
    // Entries stay here after their download; LoadBundleEntry skips them because it finds them in
    // loadedBundles.
    std::vector<VerFile::BundleData> missingBundles;
    // Owns the bundles in load order. Each sits behind a unique_ptr, so growth of the vector does
    // not move it and pointers handed out stay valid until Reset.
    std::vector<std::pair<std::string, std::unique_ptr<AssetBundle>>> loadedBundles;
    std::string dataBaseUri;
    std::unique_ptr<EmbeddedBundles> embeddedBundles;
    IBundleCache* bundleCache = nullptr; // owned by the host
    HttpMultiClient http;
};

State& S()
{
    static State state;
    return state;
}

// `reference` resolved against `base` (RFC 3986); none when either cannot be parsed.
std::optional<std::string> Resolve(const std::string& base, const std::string& reference)
{
    auto baseUrl = boost::urls::parse_uri(base);
    auto ref = boost::urls::parse_uri_reference(reference);
    if (!baseUrl || !ref)
        return std::nullopt;
    boost::urls::url resolved;
    // A trailing slash of the base matters: the path /data/ with the reference cards gives
    // /data/cards, while the path /data gives /cards.
    if (!boost::urls::resolve(*baseUrl, *ref, resolved))
        return std::nullopt;
    return std::string(resolved.buffer());
}

// A linear search by exact name. Null means not loaded, which LoadBundleEntry uses to avoid
// loading a bundle twice.
const AssetBundle* FindLoaded(std::string_view name)
{
    for (const auto& [loadedName, bundle] : S().loadedBundles)
        if (loadedName == name)
            return bundle.get();
    return nullptr;
}

std::string ResponseError(const HttpResponse& response)
{
    // A network error brings its own text; otherwise the status is the message, so 404 gives "HTTP
    // 404".
    return response.IsNetworkError() ? response.error : "HTTP " + std::to_string(response.status);
}

// Declared ahead because LoadBundles and LoadBundleByName await it before its definition.
TimedRoutine LoadBundleEntry(VerFile::BundleData bundle, std::shared_ptr<AsyncOpResult> result);

void SendDataConfigLoaded(const DataConfigLoaded& message)
{
    // Without a registered messaging center the message is dropped and the load goes on.
    if (IMessagingCenter* bus = GameContext::Instance().Get<IMessagingCenter>())
        bus->Send(message);
}

// Loads the bundles one after another and stops at the first failure, whose error becomes the
// result. The list is taken by value, so the coroutine keeps its own copy while the shared state
// may change between frames.
TimedRoutine LoadBundles(std::vector<VerFile::BundleData> bundles, std::shared_ptr<AsyncOpResult> result,
                         bool showSize)
{
    std::uint64_t total = 0;
    // Every bundle gets its own result before the first load starts, so the combined progress
    // covers bundles that are still waiting.
    auto results = std::make_shared<WebRequestProgressInfo::MultipleDownloads::List>();
    for (const VerFile::BundleData& bundle : bundles) {
        // A size of 0 or less adds nothing; cast directly, -1 would become a huge unsigned number
        // and spoil the total.
        total += bundle.size > 0 ? static_cast<std::uint64_t>(bundle.size) : 0;
        results->push_back(std::make_shared<AsyncOpResult>());
    }
    Log::Trace("LoadBundles count = " + std::to_string(bundles.size()) + ", size = " + std::to_string(total));
    result->AssignProgressInfo(std::make_shared<WebRequestProgressInfo::MultipleDownloads>(results, total, showSize));
    for (std::size_t i = 0; i < bundles.size(); ++i) {
        co_await LoadBundleEntry(bundles[i], (*results)[i]);
        if (!(*results)[i]->IsSuccess()) {
            result->CompleteFail((*results)[i]->Error());
            co_return;
        }
    }
    result->CompleteOk();
}

TimedRoutine LoadBundleByName(std::string name, std::shared_ptr<AsyncOpResult> result)
{
    // The pointer leads into the shared version file. LoadBundleEntry takes its entry by value, so
    // the load does not depend on that file staying in place.
    const VerFile::BundleData* entry = S().verFile ? S().verFile->GetBundleData(name) : nullptr;
    if (!entry) {
        EngineLog::Log("Missing bundle " + name);
        result->CompleteFail("Missing bundle " + name);
        co_return;
    }
    co_await LoadBundleEntry(*entry, result);
}

// Loads one bundle from one of three sources: shipped with the build, already cached, or remote.
// The source decides the address, the checksum and the progress text. Each failure only sets
// error, and the common end either registers the bundle or reports the failure.
TimedRoutine LoadBundleEntry(VerFile::BundleData bundle, std::shared_ptr<AsyncOpResult> result)
{
    State& s = S();
    // A loaded bundle succeeds at once, so LoadAllBundles does not load the cards bundle again
    // after LoadCardsBundle.
    if (FindLoaded(bundle.name)) {
        result->CompleteOk();
        co_return;
    }
    const bool shipped = s.embeddedBundles && s.embeddedBundles->HasBundleEmbedded(bundle);
    const bool missing = !shipped && std::any_of(s.missingBundles.begin(), s.missingBundles.end(),
                                                 [&](const VerFile::BundleData& m) { return m.name == bundle.name; });
    // Cached is what remains: ProcessRemoteBundles lists the remote bundles that are neither
    // cached nor shipped as missing, so it has to run before this.
    const bool cached = !shipped && !missing;
    const std::string source = cached || shipped ? "local" : "remote";

    std::string address;
    VerFile::BundleData entry = bundle;
    if (shipped) {
        address = s.embeddedBundles->GetBundleUri(bundle.name);
        // The shipped version file describes the copy that is read here, so its size is the one
        // used for progress and statistics.
        entry = *s.embeddedBundles->EmbeddedVerFile()->GetBundleData(bundle.name);
    } else if (VerFile::IsSafeBundleName(bundle.name)) {
        // A name is a path below the data location, never an address of its own.
        address = Resolve(s.dataBaseUri, bundle.name).value_or(std::string());
    }
    // Only a bundle from the missing list passes its crc on; for a cached or shipped one it is 0.
    const std::uint32_t crc = missing ? entry.crc : 0;
    const std::uint64_t size = entry.size > 0 ? static_cast<std::uint64_t>(entry.size) : 0;

    Statistics::Send("BundleLoadStart", {source, bundle.name, std::to_string(entry.size)});

    std::unique_ptr<AssetBundle> loaded;
    std::string error;
    // The first failing check sets the error and nothing is requested. The cache pointer is tested
    // before the two branches that use it.
    if (!BundleChecksum::ParseHash(bundle.hash)) {
        error = "Loading " + bundle.name + " failed: invalid hash \"" + bundle.hash + "\"";
    } else if (address.empty()) {
        error = "Loading " + bundle.name + " failed: invalid bundle name";
    } else if (!s.bundleCache) {
        error = "Loading " + bundle.name + " failed: no bundle cache";
    } else if (cached) {
        Log::Trace(Format("Start reading cached AssetBundle {0} from {1}", bundle.name, address));
        std::shared_ptr<BundleRequest> request = s.bundleCache->Load(address, bundle.name, bundle.hash, 0);
        result->AssignProgressInfo(std::make_shared<WebRequestProgressInfo>(
            "Parsing " + bundle.name, std::make_shared<BundleRequestView>(request), size, false));
        while (!request->done) {
            co_await NextFrame{};
            // The wait comes before Update, so each round gives the frame back to the game and
            // then advances the cache.
            s.bundleCache->Update();
        }
        if (!request->networkError.empty())
            error = Format("Parsing {0} failed: {1}", address, request->networkError);
        else if (!request->bundle)
            error = Format("Parsing {0} failed: content is empty", address);
        loaded = std::move(request->bundle);
    } else {
        Log::Trace(Format("Start loading AssetBundle {0} from {1}", bundle.name, address));
        const std::string operation = shipped ? "Reading" : "Downloading";
        std::shared_ptr<BundleRequest> request = s.bundleCache->Load(address, bundle.name, bundle.hash, crc);
        result->AssignProgressInfo(std::make_shared<WebRequestProgressInfo>(
            operation + " " + bundle.name, std::make_shared<BundleRequestView>(request), size, true));
        while (!request->done) {
            co_await NextFrame{};
            s.bundleCache->Update();
        }
        // Tested from the transfer inwards: first a network error, then a status such as 404, then
        // an answer that holds no bundle. The cached branch above has no status test.
        if (!request->networkError.empty())
            error = Format("{0} {1} failed: {2}", operation, address, request->networkError);
        else if (request->IsHttpError())
            error = Format("{0} {1} failed: HTTP {2}", operation, address, request->responseCode);
        else if (!request->bundle)
            error = Format("{0} {1} failed: content is empty", operation, address);
        // Moving takes the bundle away from the request, which the progress view may keep alive
        // for longer.
        loaded = std::move(request->bundle);
    }

    if (error.empty() && loaded) {
        // Registered before the result completes, so whoever sees the success can already find the
        // bundle by name.
        s.loadedBundles.emplace_back(bundle.name, std::move(loaded));
        Log::Trace("Completed loading AssetBundle " + bundle.name + " successful");
        Statistics::Send("BundleLoadEnd", {source, bundle.name});
        result->CompleteOk();
        co_return;
    }
    if (error.empty())
        error = "Loading " + bundle.name + " failed: content is empty";
    Log::Warning("Error loading AssetBundle " + bundle.name + ": " + error);
    Statistics::Send("BundleLoadFailed", {source, bundle.name});
    result->CompleteFail(error);
}

// Sorts the version file's remote bundles into cached, shipped and missing. It uses bundleCache
// and verFile without testing them, so LoadGameDataConfig makes sure of both first.
TimedRoutine ProcessRemoteBundles()
{
    State& s = S();
    while (!s.bundleCache->IsReady())
        co_await NextFrame{};
    for (const VerFile::BundleData& bundle : s.verFile->remoteBundles) {
        const std::optional<std::string> needed = BundleChecksum::ParseHash(bundle.hash);
        const std::vector<std::string> versions = s.bundleCache->GetCachedVersions(bundle.name);
        // If h2 is needed and only h1 is cached, nothing matches: h1 is cleared below and the
        // bundle counts as missing unless it is shipped. A hash that cannot be parsed never
        // matches either, and LoadBundleEntry later refuses it.
        if (needed && std::find(versions.begin(), versions.end(), *needed) != versions.end()) {
            Log::Trace("Found Cached Bundle " + bundle.name + ", hash = " + bundle.hash);
            continue;
        }
        std::string available;
        // Versions a1 and b2 become "a1,b2" for the trace.
        for (const std::string& version : versions)
            available += (available.empty() ? "" : ",") + version;
        s.bundleCache->ClearCachedVersions(bundle.name);
        if (s.embeddedBundles && s.embeddedBundles->HasBundleEmbedded(bundle)) {
            Log::Trace("Embedded Bundle found " + bundle.name);
        } else {
            s.missingBundles.push_back(bundle);
            Log::Trace("Not Found Cached Bundle " + bundle.name + ", ver requied: " + bundle.hash +
                       ", ver available: " + available);
        }
    }
}

// Runs the routines strictly in order and stops at the first failure. Each gets its own result, so
// one finished step does not complete the whole, and the proxy shows the progress of the current
// step.
TimedRoutine PerformRoutines(std::vector<RManager::LoadRoutine> routines, std::shared_ptr<AsyncOpResult> result)
{
    for (const RManager::LoadRoutine& routine : routines) {
        auto inner = std::make_shared<AsyncOpResult>();
        result->AssignProgressInfo(std::make_shared<ProxyProgressInfo>(inner));
        TimedRoutine steps = routine.method(inner);
        co_await steps;
        // A routine that finished without waiting gets one frame here, so quick steps do not all
        // run within the same frame.
        if (steps.Frames() == 0)
            co_await NextFrame{};
        if (!inner->IsSuccess()) {
            result->CompleteFail(std::string("Routine ") + routine.name + " failed: " + inner->Error().Code());
            co_return;
        }
    }
    result->CompleteOk();
}

TimedRoutine LoadCardsBundle(std::shared_ptr<AsyncOpResult> result)
{
    co_await LoadBundleByName(RManager::CARDS_BUNDLE_NAME, result);
}

TimedRoutine LoadAllBundles(std::shared_ptr<AsyncOpResult> result)
{
    // Needs a version file, which LoadGameStartData checks before it runs the routines.
    co_await LoadBundles(S().verFile->remoteBundles, result, false);
}

TimedRoutine RegisterClientGameInfo(std::shared_ptr<AsyncOpResult> result)
{
    Log::Trace("Registering ClientGameInfo");
    result->AssignProgressInfo(std::make_shared<DummyProgressInfo>("Loading ClientGameInfo"));
    co_await NextFrame{};
    const AssetBundle* main = FindLoaded(RManager::MAIN_UI_BUNDLE_NAME);
    // A bundle that is not loaded and a text that is not in it end alike: info stays empty and the
    // routine fails.
    std::optional<std::string> info = main ? main->LoadText(RManager::CLIENT_GAME_INFO_ASSET) : std::nullopt;
    if (!info) {
        result->CompleteFail("Can't load ClientGameInfo");
        co_return;
    }
    RManager::OnClientGameInfo().Raise(*info);
    result->CompleteOk();
}

// One lookup table from every text table of the bundle; an error text when one is bad.
std::string BuildTextTables(const std::vector<std::pair<std::string, std::string>>& texts, Database::Table& table)
{
    // An empty return means success. After an error the table may be partly filled, so the caller
    // must not use it.
    for (const auto& [entryName, text] : texts) {
        try {
            TextLocalizationReader reader(text);
            if (!reader.Lang() || reader.Lang()->empty())
                return "Localization table " + entryName + " names no language";
            // The language must be new across all entries of the bundle: two tables that both name
            // "en" are an error and are not merged.
            auto [language, added] = table.try_emplace(*reader.Lang());
            if (!added)
                return "Localization table " + entryName + ": language " + *reader.Lang() + " appears twice";
            // emplace refuses a key that exists, so a repeated key ends the build even when its
            // value is the same.
            while (std::optional<TextLocalizationReader::Entry> entry = reader.Read())
                if (!language->second.emplace(entry->Key, entry->Value).second)
                    return "Localization table " + entryName + ": key " + entry->Key + " repeats";
        } catch (const TextLocalizationReader::FormatError& error) {
            return "Localization table " + entryName + ": " + error.what();
        }
    }
    return {};
}

// Text tables take precedence: if the bundle has any, they become one Database and the
// localization records are not read. Otherwise each record adds a database of its own. A bundle
// with neither succeeds without adding anything.
TimedRoutine RegisterLocalization(std::shared_ptr<AsyncOpResult> result)
{
    const AssetBundle* bundle = FindLoaded(RManager::LOC_BUNDLE_NAME);
    if (!bundle) {
        result->CompleteFail("Failed to find localization files");
        co_return;
    }
    result->AssignProgressInfo(std::make_shared<DummyProgressInfo>("Registering localization"));
    co_await NextFrame{};
    const auto texts = bundle->LoadAllTexts();
    if (!texts.empty()) {
        Database::Table table;
        const std::string error = BuildTextTables(texts, table);
        if (!error.empty()) {
            result->CompleteFail(error);
            co_return;
        }
        // Added only once all tables were read, so a bad table leaves the service as it was.
        LocalizationService::Instance().Add(std::make_unique<Database>(std::move(table)));
        result->CompleteOk();
        co_return;
    }
    for (const std::string& record : bundle->LoadRecords(AssetBundle::LOCALIZATION_ASSET_TYPE)) {
        std::string error;
        std::optional<boost::json::value> value = JsonRecord::ParseValue(record, &error);
        LocalizationObject asset;
        if (!value || !JsonRecord::Read(*value, asset, &error)) {
            result->CompleteFail("Localization asset: " + error);
            co_return;
        }
        try {
            // Records are added one at a time, so those before a bad record are already registered
            // when the routine fails.
            LocalizationService::Instance().Add(asset.Bake());
        } catch (const std::invalid_argument& bad) {
            result->CompleteFail(std::string("Localization asset: ") + bad.what());
            co_return;
        }
    }
    result->CompleteOk();
}

// Builds the whole map before handing it to Setup, so an object without uniqueKind or with a
// repeated one fails the routine and leaves the database untouched. It never waits for a frame
// itself; PerformRoutines adds one.
TimedRoutine SetupDatabaseRoutine(std::shared_ptr<AsyncOpResult> result)
{
    std::string error;
    const auto objects = RManager::LoadAllAssets<DataObject>(&error);
    if (!error.empty()) {
        result->CompleteFail(error);
        co_return;
    }
    DataObjectDatabase::Map map;
    // Serves only to spot repeated ids, since map is filled by appending.
    std::unordered_set<std::string> kinds;
    for (const auto& object : objects) {
        if (object->uniqueKind.empty()) {
            result->CompleteFail("Data object " + object->Name() + " has no uniqueKind");
            co_return;
        }
        if (!kinds.insert(object->uniqueKind).second) {
            result->CompleteFail("Two data objects have the uniqueKind " + object->uniqueKind);
            co_return;
        }
        map.emplace_back(object->uniqueKind, object);
    }
    DataObjectDatabase::Setup(std::move(map));
    result->CompleteOk();
}

} // namespace

// The order matters. RegisterClientGameInfo and RegisterLocalization look for bundles among the
// loaded ones, so they follow LoadAllBundles, and SetupDatabase collects its objects last. The
// last value of each entry marks a routine that only clients need.
const std::vector<RManager::LoadRoutine>& RManager::LOAD_ROUTINES()
{
    static const std::vector<LoadRoutine> routines = {
        {"LoadCardsBundle", &LoadCardsBundle, false},
        {"LoadAllBundles", &LoadAllBundles, true},
        {"RegisterClientGameInfo", &RegisterClientGameInfo, true},
        {"RegisterLocalization", &RegisterLocalization, true},
        {"SetupDatabase", &SetupDatabaseRoutine, false},
    };
    return routines;
}

// Only the pointer is stored, so the cache has to outlive the loads that use it.
void RManager::SetBundleCache(IBundleCache* cache) { S().bundleCache = cache; }

const std::optional<std::string>& RManager::DATA_VERSION() { return S().dataVersion; }

TimedRoutine RManager::LoadGameDataConfig(std::string dataBaseUri, std::string verFileName,
                                          std::shared_ptr<AsyncOpResult> result)
{
    State& s = S();
    s.dataBaseUri = dataBaseUri;
    const std::optional<std::string> address = Resolve(dataBaseUri, verFileName);
    if (!address) {
        result->CompleteFail("Can't load game data config: invalid address " + dataBaseUri + verFileName);
        co_return;
    }
    HttpRequest get;
    get.url = *address;
    // Limits the body to 16 * 1024 * 1024 = 16777216 bytes.
    get.maxBodyBytes = 16u * 1024u * 1024u;
    auto request = s.http.Start(get);
    Log::Trace("LoadGameDataConfig: Sending Web Request: " + *address);
    result->AssignProgressInfo(
        std::make_shared<AsyncOperationProgressInfo>(request, "Connecting..."));
    while (!request->IsDone()) {
        co_await NextFrame{};
        s.http.Update();
    }
    if (!request->Response().Ok()) {
        result->CompleteFail("Can't load game data config: " + ResponseError(request->Response()));
        co_return;
    }
    std::string parseError;
    std::optional<VerFile> verFile = VerFile::Parse(request->Response().body, &parseError);
    if (!verFile) {
        result->CompleteFail("Can't load game data config: not a version file: " + parseError);
        co_return;
    }
    // Stored only after download and parsing succeeded, so a failure up to here keeps the previous
    // version file.
    s.verFile = std::move(verFile);
    s.dataVersion = s.verFile->dataVersion;
    Log::Info("DATA_VERSION " + s.verFile->dataVersion);

    s.embeddedBundles = std::make_unique<EmbeddedBundles>();
    // Has to finish before the forced option reads the shipped version file and before
    // ProcessRemoteBundles asks which bundles are shipped.
    co_await s.embeddedBundles->Init(s.http);

    if (PlayerInfo::Load().ForceUseEmbeddedBundles()) {
        if (!s.embeddedBundles->EmbeddedVerFile()) {
            result->CompleteFail("Can't load game data config: no shipped version file to force");
            co_return;
        }
        // From here on the shipped list replaces the downloaded one, so the cache check and the
        // later loads follow it.
        s.verFile = *s.embeddedBundles->EmbeddedVerFile();
    }
    SendDataConfigLoaded(DataConfigLoaded{s.verFile->dataVersion});
    // ProcessRemoteBundles calls the cache without testing it. DataConfigLoaded has already been
    // sent when this fails.
    if (!s.bundleCache) {
        result->CompleteFail("Can't load game data config: no bundle cache set");
        co_return;
    }
    co_await ProcessRemoteBundles();
    result->CompleteOk();
}

TimedRoutine RManager::LoadMissingBundles(std::shared_ptr<AsyncOpResult> result)
{
    // With nothing missing the list is empty and the result succeeds without a load.
    co_await LoadBundles(S().missingBundles, std::move(result), true);
}

TimedRoutine RManager::LoadGameStartData(std::shared_ptr<AsyncOpResult> result, bool loadServerRequiredBundlesOnly)
{
    if (!S().verFile) {
        result->CompleteFail("Can't LoadGameStartData without ver file");
        co_return;
    }
    std::vector<LoadRoutine> routines;
    // With loadServerRequiredBundlesOnly the list shrinks to LoadCardsBundle and SetupDatabase;
    // without it all five run.
    for (const LoadRoutine& routine : LOAD_ROUTINES())
        if (!(loadServerRequiredBundlesOnly && routine.isClientOnly))
            routines.push_back(routine);
    co_await PerformRoutines(std::move(routines), std::move(result));
}

TimedRoutine RManager::SetupDatabase(std::shared_ptr<AsyncOpResult> result)
{
    return SetupDatabaseRoutine(std::move(result));
}

std::optional<std::string> RManager::LoadAsset(std::string_view bundleName, std::string_view assetName)
{
    const AssetBundle* bundle = FindLoaded(bundleName);
    // Only a bundle that is not loaded is logged here; whether the asset exists is left to
    // LoadText.
    if (!bundle) {
        Log::Warning("LoadAsset failed: bundle " + std::string(bundleName) + " is not loaded");
        return std::nullopt;
    }
    return bundle->LoadText(assetName);
}

std::vector<const AssetBundle*> RManager::LoadedBundles()
{
    std::vector<const AssetBundle*> bundles;
    for (const auto& entry : S().loadedBundles)
        bundles.push_back(entry.second.get());
    return bundles;
}

const std::vector<VerFile::BundleData>& RManager::MissingBundles() { return S().missingBundles; }

// The pointer leads into the shared State: Reset ends its validity, and a new LoadGameDataConfig
// replaces what it shows.
const VerFile* RManager::CurrentVerFile() { return S().verFile ? &*S().verFile : nullptr; }

Event<const std::string&>& RManager::OnClientGameInfo()
{
    // Kept outside State, so Reset does not drop its subscriptions.
    static Event<const std::string&> event;
    return event;
}

// Frees the loaded bundles, so pointers from LoadedBundles must not be used afterwards. A load
// still in progress would go on with emptied state, so call this between loads.
void RManager::Reset()
{
    State& s = S();
    s.dataVersion.reset();
    s.verFile.reset();
    s.missingBundles.clear();
    s.loadedBundles.clear();
    s.dataBaseUri.clear();
    s.embeddedBundles.reset();
}

} // namespace qel
