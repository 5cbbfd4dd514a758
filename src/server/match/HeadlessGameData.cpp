/*
 * Loads a data folder for a host without a client and turns it into process-wide state. Load sets
 * up the bundle cache and the data types, runs the two loading routines to their end on the
 * calling thread, then installs the game configuration and, if present, the bot emote control.
 * LoadTextTable depends on it: it needs the version file and the folder address that Load leaves
 * behind.
 */
#include "server/match/HeadlessGameData.h"

#include "foundation/async/AsyncOpResult.h"
#include "foundation/bundles/IBundleCache.h"
#include "foundation/localization/TextLocalizationReader.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/FoundationDataTypes.h"
#include "foundation/data/RManager.h"
#include "rules/board/GameInfo.h"
#include "rules/board/ManaPoolData.h"
#include "rules/RulesDataTypes.h"
#include "bots/AIBotEmoteControl.h"
#include "bots/BotEmotionsConfig.h"
#include "server/match/ServerDataTypes.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace qel {

namespace {

// The data folder of the last Load, as the file address its bundles are resolved against.
std::string& DataUri()
{
    static std::string uri;
    return uri;
}

// Drives a loading routine to its end without returning to a host loop, then reads the outcome
// from `result`, which must be the object the routine was given.
bool Run(TimedRoutine routine, const std::shared_ptr<AsyncOpResult>& result, std::string* error)
{
    routine.RunToEnd([] {});
    if (result->IsSuccess())
        return true;
    if (error)
        *error = result->ErrorText();
    return false;
}

} // namespace

bool HeadlessGameData::Load(const std::string& folder, IBundleCache& cache, std::string* error)
{
    // The cache and the types are registered before the loading routines below run.
    RManager::SetBundleCache(&cache);
    RegisterFoundationDataTypes();
    RegisterRulesDataTypes();
    RegisterServerDataTypes();

    std::error_code failure;
    const auto absolute = std::filesystem::absolute(folder, failure);
    if (failure) {
        if (error)
            *error = "bad data folder " + folder;
        return false;
    }
    std::string uri = "file://" + absolute.lexically_normal().generic_string();
    if (uri.back() != '/')
        uri += '/';

    // Kept from here on, even if a later step of Load fails.
    DataUri() = uri;
    auto config = std::make_shared<AsyncOpResult>();
    if (!Run(RManager::LoadGameDataConfig(uri, "ver.json", config), config, error))
        return false;
    auto start = std::make_shared<AsyncOpResult>();
    if (!Run(RManager::LoadGameStartData(start, true), start, error))
        return false;

    const auto tables = DataObjectDatabase::GetItems<ManaPoolData>();
    if (tables.empty()) {
        if (error)
            *error = "the game data holds no mana table";
        return false;
    }
    // The process keeps its configuration for the whole run.
    static GameInfo info;
    // With several mana tables the first one counts. `info` is static because SetCurrent receives
    // its address; a second Load changes the same object.
    info.manaPoolData = DataObjectDatabase::GetShared<ManaPoolData>(tables.front()->UniqueKind());
    GameInfo::SetCurrent(&info);

    const auto emotions = DataObjectDatabase::GetItems<BotEmotionsConfig>();
    if (!emotions.empty())
        AIBotEmoteControl::SetCurrent(std::make_shared<AIBotEmoteControl>(
            DataObjectDatabase::GetShared<BotEmotionsConfig>(emotions.front()->UniqueKind())));
    return true;
}

std::optional<std::unordered_map<std::string, std::string>> HeadlessGameData::LoadTextTable(IBundleCache& cache,
                                                                                         const std::string& language,
                                                                                         std::string* error)
{
    auto fail = [error](std::string text) {
        if (error)
            *error = std::move(text);
        return std::nullopt;
    };
    const VerFile* verFile = RManager::CurrentVerFile();
    const VerFile::BundleData* entry = verFile ? verFile->GetBundleData(RManager::LOC_BUNDLE_NAME) : nullptr;
    if (!entry)
        return fail(std::string("the version file lists no ") + RManager::LOC_BUNDLE_NAME);
    const std::string address = DataUri() + entry->name;
    std::shared_ptr<BundleRequest> request = cache.Load(address, entry->name, entry->hash, entry->crc);
    while (!request->done) {
        // Update is called here so the request can progress on this thread; `done` is checked
        // again so that a finished request costs no extra sleep.
        cache.Update();
        if (!request->done)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (!request->networkError.empty())
        return fail("reading " + address + " failed: " + request->networkError);
    if (!request->bundle)
        return fail("reading " + address + " failed: not a readable bundle");
    const std::string file = language + ".txt";
    const std::optional<std::string> text = request->bundle->LoadText(file);
    if (!text)
        return fail(address + " holds no " + file);
    std::unordered_map<std::string, std::string> table;
    try {
        TextLocalizationReader reader(*text);
        // A key that occurs twice keeps its last value. A format error discards the rows read so
        // far.
        while (auto read = reader.Read())
            table[read->Key] = std::move(read->Value);
    } catch (const TextLocalizationReader::FormatError& bad) {
        return fail(address + ": " + file + ": " + bad.what());
    }
    return table;
}

} // namespace qel
