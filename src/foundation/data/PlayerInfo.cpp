/*
 * Keeps one process-wide build record that Install replaces and Load copies, and composes local
 * player ids from the clock and a random engine.
 */
#include "foundation/data/PlayerInfo.h"

#include <chrono>
#include <random>

namespace qel {

namespace {
PlayerInfo& Installed()
{
    static PlayerInfo info;
    return info;
}
} // namespace

PlayerInfo PlayerInfo::Load() { return Installed(); }

void PlayerInfo::Install(PlayerInfo info) { Installed() = std::move(info); }

void CachedPlayerData::Generate()
{
    // Each thread seeds its own engine once, so calls on different threads share no generator
    // state.
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> below(0, 999999);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    const int first = below(engine);
    const int second = below(engine);
    id = std::to_string(seconds) + ":" + std::to_string(first) + ":" + std::to_string(second);
}

} // namespace qel
