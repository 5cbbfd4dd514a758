// A match is disposed while other threads still reach it: producers queueing moves (which log),
// a statistics reader looking at the seats, and the board's timers firing on the clock's
// thread. None of them may race with the teardown; run under ASan and TSan.

#include "server/match/ServerGame.h"

#include "bots/TestCardWorld.h"
#include "server/support/RecordingMatchListener.h"
#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "rules/cards/DeckCardList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace qel {
namespace {

using namespace GameDataSerialization;

// Logs every level, so each queued move reads the listener.
class CountingListener final : public test::RecordingMatchListener {
public:
    void Log(const std::string&, int) override { lines.fetch_add(1); }
    std::atomic<int> lines{0};
};

TEST(ServerGameTeardown, DisposeRacesWithNoProducerReaderOrTimer)
{
    test::TestCardWorld world;
    std::vector<const CardDescription*> cards;
    for (const auto& card : world.Cards())
        cards.push_back(card.get());
    for (int round = 0; round < 40; ++round) {
        FakeClock clock;
        ClockService clockService(clock);  // a timer thread of its own
        CountingListener listener;
        auto game = std::make_unique<ServerGame>(listener, clockService, 0);
        listener.game = game.get();
        for (const char* player : {"a", "b"}) {
            PlayerJoinData join("token", player);
            game->JoinPlayer(join);
            PlayerReadyData ready{DeckCardList(cards)};
            ready.playerId = player;
            game->PlayerReady(ready);
        }
        while (!game->Started())
            game->ProcessQueue();

        std::atomic<bool> stop{false};
        std::atomic<std::size_t> read{0};
        std::vector<std::thread> threads;
        for (int p = 0; p < 2; ++p)
            threads.emplace_back([&, p] {
                while (!stop.load()) {
                    TurnEndData end(1);
                    end.playerId = p == 0 ? "a" : "b";
                    game->TurnEnd(end);
                }
            });
        threads.emplace_back([&] {
            std::size_t seen = 0;
            while (!stop.load())
                seen += game->GetPlayerState(round % 2).Id.size() + game->QueueLength();
            read.fetch_add(seen);
        });
        threads.emplace_back([&] { clock.AdvanceSeconds(15); });  // the mulligan timer fires
        std::this_thread::yield();
        game->Dispose();
        stop = true;
        for (auto& thread : threads)
            thread.join();
        EXPECT_EQ(game->QueueLength(), 0u);
        EXPECT_EQ(game->GetBoard(), nullptr);
        game.reset();
    }
}

} // namespace
} // namespace qel
