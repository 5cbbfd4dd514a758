/*
 * Holds the current configuration in one process-wide atomic pointer, null until a host sets it.
 */
#include "rules/board/GameInfo.h"

#include <atomic>

namespace qel {

namespace {
std::atomic<GameInfo*> g_current{nullptr};
}

GameInfo* GameInfo::Current() { return g_current.load(std::memory_order_acquire); }

// Pairs with the acquire load in Current, so a reader also sees the fields filled in before this
// call.
void GameInfo::SetCurrent(GameInfo* info) { g_current.store(info, std::memory_order_release); }

}  // namespace qel
