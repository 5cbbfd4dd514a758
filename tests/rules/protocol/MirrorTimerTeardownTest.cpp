// A mirror's board timers fire on the clock's thread, and the mirror frees its board on another
// (a reconnect's DropData, a rebuild in GameStart). A firing must never run inside the board
// being freed; run under ASan and TSan.

#include "rules/CardSetTestSupport.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/support/BattleHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace qel::test {
namespace {

TEST(MirrorTimerTeardown, TimersFiringWhileTheMirrorDropsOrRebuildsItsBoardTouchNoFreedBoard) {
    AuthoredCardSet cards;
    std::vector<std::string> pool;
    const auto playable = AvailableCards::GetPlayableCards();
    for (const auto& card : playable->Cards()) pool.push_back(card->Description()->UniqueKind());
    std::mt19937 random(5);
    BattleHost host;
    Authority authority(host, RandomDeck(random, pool), RandomDeck(random, pool), 11, 0);

    // The mirror's own clock fires on a timer thread of its own.
    FakeClock clock;
    ClockService clockService(clock);
    AbilityExecutorProvider provider;
    PlayerData local;
    local.SetId(authority.PlayerId(0));
    PlayerData other;
    other.SetId(authority.PlayerId(1));
    GameClientBase mirror("Mirror", GameEnvironment(&clockService, NetworkIdProvider(), &provider), local, other);

    for (int round = 0; round < 300; ++round) {
        authority.StartMirror(mirror, 0);  // a new board, its mulligan timer armed
        std::thread tick([&] { clock.AdvanceSeconds(15); });
        if (round % 2 == 0) {
            mirror.DropData();
        } else {
            mirror.ProcessAllPendingActionsImmediately();
        }
        tick.join();
    }
    // A firing that was noted in time becomes the mulligan's end on the current board only.
    authority.StartMirror(mirror, 0);
    clock.AdvanceSeconds(15);
    // The firing arrives on the clock's thread: wait for it by time, not by a count of passes,
    // so a loaded machine cannot fail the check.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline &&
           mirror.GetClientBoard()->GetTurn().Status() == Turn::TurnStatus::Mulligan) {
        mirror.ProcessAllPendingActionsImmediately();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(mirror.GetClientBoard()->GetTurn().Status(), Turn::TurnStatus::InProgress);
}

}  // namespace
}  // namespace qel::test
