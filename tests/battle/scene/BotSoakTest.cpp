/*
 * Runs one loop per seed: start a battle, step frames until the completion event has come and the
 * scene is idle, check the outcome, and tear the battle down. On the way the shown board is
 * compared with the authority's each time the scene becomes idle. Log problems collect in lists
 * shared by the whole shard, so they are checked right after each battle, while the seed that
 * caused them is still known.
 */
#include "battle/support/BattleSceneFixture.h"

#include "battle/board/BoardUIEvents.h"
#include "battle/training/TrainingBattle.h"
#include "engine/core/ObjectLog.h"
#include "foundation/core/EngineLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

namespace qel::test {
namespace {

// Seeded training battles played to their end by two bots, the local seat's through
// Player::BattleServer, shown by the real board view, views and animations of the battle scene
// (not drawn). QEL_SOAK_BATTLES sets how many (default 200), split over eight shards of
// consecutive seeds so that ctest runs them side by side.
constexpr int kSoakShards = 8;

class BotSoakTest : public BattleSceneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BotSoakTest, SeededBotBattlesEndCleanlyWithTheShownBoardEqualToTheAuthoritys)
{
    const char* env = std::getenv("QEL_SOAK_BATTLES");
    // atoi gives 0 for text that is not a number, and max turns that and negative values into 1.
    const int total = env ? std::max(1, std::atoi(env)) : 200;
    const int shard = GetParam();
    // Each shard ends where the next begins, so no seed is skipped or played twice even if the
    // total does not divide by 8. With 10 battles, shard 3 runs from 10*3/8 = 3 to 10*4/8 = 5, two
    // seeds, while shard 0 runs only seed 0.
    const int first = total * shard / kSoakShards;
    const int end = total * (shard + 1) / kSoakShards;
    const int battles = end - first;
    int completed = 0;
    bus->Subscribe<BoardGameCompletedEvent>(
        MessageHandler<BoardGameCompletedEvent>::Keyed(this, "soak", [&completed](const BoardGameCompletedEvent&) { ++completed; }));
    std::vector<std::string> problems;
    const EventToken engineLog = EngineLog::LogMessageReceivedThreaded().Subscribe(
        [&problems](std::string_view message, std::string_view, EngineLog::LogType type) {
            // Everything above plain log output counts as a problem, warnings included.
            if (type != EngineLog::LogType::Log)
                problems.emplace_back(message);
        });
    GameLogCapture gameWarnings(Log::Severity::Fatal);
    long frames = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (int seed = first; seed < end; ++seed) {
        TrainingBattle::Options options;
        options.seed = seed;
        options.botPlaysLocalSeat = true;
        const int before = completed;
        auto battle = TrainingBattle::Start(*engine, options);
        int frame = 0;
        int checks = 0;
        bool wasIdle = false;
        // The bound of 108000 frames turns a battle that hangs into a failure below instead of an
        // endless test.
        for (; frame < 60 * 60 * 30; ++frame) {
            Frame();
            Board* board = battle->Client().GetClientBoard();
            const bool idle = board != nullptr && Idle(&battle->Client());
            // Completion alone is not enough: waiting for idle lets the last actions and
            // animations finish first.
            if (completed > before && idle)
                break;
            // The debug board check: whenever the shown battle has settled between moves.
            if (idle && !wasIdle && !board->IsCompleted() && !battle->AuthorityCompleted()) {
                std::string difference;
                const std::optional<int> differences = battle->CompareBoards(&difference);
                // An empty optional means that no comparison was made. It passes the assertion
                // below as 0 but is not counted as a check.
                checks += differences.has_value();
                ASSERT_EQ(differences.value_or(0), 0) << "battle " << seed << ", frame " << frame << ": " << difference;
            }
            wasIdle = idle;
        }
        // Keeps the battle from passing merely because the boards were hardly ever compared.
        EXPECT_GT(checks, 5) << "battle " << seed;
        frames += frame;
        ASSERT_GT(completed, before) << "battle " << seed << " did not end in " << frame << " frames";
        EXPECT_EQ(completed, before + 1) << "battle " << seed;
        EXPECT_TRUE(battle->AuthorityCompleted()) << "battle " << seed;
        ASSERT_TRUE(problems.empty()) << "battle " << seed << ": " << problems.front();
        ASSERT_TRUE(gameWarnings.lines.empty()) << "battle " << seed << ": " << gameWarnings.lines.front();
        EXPECT_EQ(battle->MirrorStarts(), 1) << "battle " << seed << " was rebuilt";
        // The old battle is destroyed and a frame run before the next one starts on the same
        // engine.
        battle.reset();
        Frame();
    }
    EngineLog::LogMessageReceivedThreaded().Unsubscribe(engineLog);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::cout << battles << " battles, " << frames << " frames, " << seconds << " s: " << battles / seconds
              << " battles/s, " << frames / seconds << " frames/s" << std::endl;
}

// Range excludes its end, so the shards are 0 to 7.
INSTANTIATE_TEST_SUITE_P(Shards, BotSoakTest, ::testing::Range(0, kSoakShards));

} // namespace
} // namespace qel::test
