#include "server/match/HeadlessGameData.h"

#include "foundation/async/AsyncOpResult.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/FoundationDataTypes.h"
#include "foundation/data/RManager.h"
#include "rules/board/GameInfo.h"
#include "rules/board/ManaPoolData.h"
#include "rules/RulesDataTypes.h"
#include "server/bots/AIBotEmoteControl.h"
#include "server/bots/BotEmotionsConfig.h"
#include "server/match/ServerDataTypes.h"

#include <filesystem>
#include <memory>

namespace qel {

namespace {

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
    info.manaPoolData = DataObjectDatabase::GetShared<ManaPoolData>(tables.front()->UniqueKind());
    GameInfo::SetCurrent(&info);

    const auto emotions = DataObjectDatabase::GetItems<BotEmotionsConfig>();
    if (!emotions.empty())
        AIBotEmoteControl::SetCurrent(std::make_shared<AIBotEmoteControl>(
            DataObjectDatabase::GetShared<BotEmotionsConfig>(emotions.front()->UniqueKind())));
    return true;
}

} // namespace qel
