#include "rules/board/GameInfo.h"

#include "foundation/data/DataObjectDatabase.h"
#include "rules/board/ManaPoolData.h"

#include <atomic>

namespace qel {

namespace {
std::atomic<GameInfo*> g_current{nullptr};
}

GameInfo* GameInfo::Current() { return g_current.load(std::memory_order_acquire); }

void GameInfo::SetCurrent(GameInfo* info) { g_current.store(info, std::memory_order_release); }

bool GameInfo::SetCurrentFromLoadedData()
{
    const auto tables = DataObjectDatabase::GetItems<ManaPoolData>();
    if (tables.empty())
        return false;
    // The process keeps its configuration for the whole run; a later load replaces the table.
    static GameInfo info;
    info.manaPoolData = DataObjectDatabase::GetShared<ManaPoolData>(tables.front()->UniqueKind());
    SetCurrent(&info);
    return true;
}

}  // namespace qel
