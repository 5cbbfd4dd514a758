// The authority's messages may reach a mirror on another thread than the one that drives it
// (the network bot): both sides take the mirror's lock, so a rebuild never replaces a board
// while the other thread runs it.

#include "rules/CardSetTestSupport.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/board/BoardComparison.h"
#include "rules/support/BattleHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace qel::test {
namespace {

TEST(MirrorThreadsTest, MessagesFromOneThreadAndTheDriveOnAnotherEndInTheAuthoritysBoard) {
    AuthoredCardSet cards;
    std::vector<std::string> pool;
    const auto playable = AvailableCards::GetPlayableCards();
    for (const auto& card : playable->Cards()) pool.push_back(card->Description()->UniqueKind());

    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        BattleHost host(ClockService::Threading::Manual);  // the mirror's board arms timers on the drive thread
        Authority authority(host, RandomDeck(random, pool), RandomDeck(random, pool), 1 + static_cast<int>(seed), 1);
        TestMirror mirror(host, "Mirror", authority.PlayerId(1), authority.PlayerId(0));
        authority.StartMirror(mirror.Client(), 1);
        authority.Attach(mirror.Client());

        std::atomic<bool> done{false};
        std::thread drive([&] {
            while (!done.load()) mirror.Client().ProcessAllPendingActionsImmediately();
        });
        RandomMoveDriver driver(authority, seed);
        for (int move = 0; move < 2000 && driver.Step(); ++move) {
            // Now and then the mirror reconnects with a clean slate in the middle of its drive.
            if (random() % 20 == 0) {
                mirror.Client().DropData();
                authority.StartMirror(mirror.Client(), 1);
            }
        }
        done = true;
        drive.join();
        mirror.Settle();
        std::vector<std::string> differences;
        EXPECT_EQ(BoardComparison::Compare(*mirror.GetBoard(), authority.GetBoard(),
                                           {BoardComparison::Depth::Strict, true}, &differences),
                  0)
            << "seed " << seed << ": " << differences.front();
    }
}

}  // namespace
}  // namespace qel::test
