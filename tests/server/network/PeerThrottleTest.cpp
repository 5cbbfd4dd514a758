/*
 * Runs tables of drops and connection attempts against the per-address throttle, with the time
 * passed in by the test so that nothing sleeps. Each scenario gets a fresh throttle and plays its
 * steps in order; a drop is compared with the refusal it starts, an attempt with whether it is
 * refused. All scenarios share one set of small limits, so the expected numbers follow from those
 * settings.
 */
#include "server/network/PeerThrottle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel {
namespace {

using namespace std::chrono_literals;

// One scenario: drops and connection attempts at times on a fake clock, with what each gives.
struct Step {
    enum Kind { Drop, Connect } kind;
    std::uint32_t address;
    int atMs;
    int expected;  // Drop: the refusal in ms it starts; Connect: 1 when refused
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

constexpr std::uint32_t A = 0x0a000001;
constexpr std::uint32_t B = 0x0a000002;
constexpr std::uint32_t C = 0x0a000003;

TEST(PeerThrottleTest, RefusesAnAddressThatKeepsBeingDroppedForLongerEachTimeAndForgetsItLater)
{
    // With these values the first two drops of an address cost nothing, the third refuses for 1000
    // ms, the fourth for 2000 and the fifth for 4000; a sixth stays at 4000 instead of reaching
    // 8000.
    PeerThrottle::Settings settings;
    settings.FreeDrops = 2;
    settings.FirstRefusal = 1000ms;
    settings.LongestRefusal = 4000ms;
    settings.Memory = 10'000ms;
    settings.MaxAddresses = 2;
    // Times sit right at the edges. A drop at 20 refusing for 1000 ms still refuses at 1019 and
    // lets in at 1020. With a last drop at 20 and a memory of 10000 ms, a drop at 10020 already
    // counts as a first one. In the full-table scenario A and B take both places, so C's early
    // drops give 0 until those two are forgotten at 10000.
    const std::vector<Scenario> scenarios = {
        {"the first drops are free",
         {{Step::Drop, A, 0, 0}, {Step::Drop, A, 10, 0}, {Step::Connect, A, 11, 0}}},
        {"each further drop refuses twice as long, up to the bound, and only until then",
         {{Step::Drop, A, 0, 0},
          {Step::Drop, A, 10, 0},
          {Step::Drop, A, 20, 1000},
          {Step::Connect, A, 21, 1},
          {Step::Connect, A, 1019, 1},
          {Step::Connect, A, 1020, 0},
          {Step::Drop, A, 1100, 2000},
          {Step::Connect, A, 3099, 1},
          {Step::Drop, A, 3200, 4000},
          {Step::Drop, A, 7300, 4000},
          {Step::Connect, A, 11'299, 1},
          {Step::Connect, A, 11'300, 0}}},
        {"refused attempts neither extend the refusal nor count as drops",
         {{Step::Drop, A, 0, 0},
          {Step::Drop, A, 0, 0},
          {Step::Drop, A, 0, 1000},
          {Step::Connect, A, 500, 1},
          {Step::Connect, A, 999, 1},
          {Step::Connect, A, 1000, 0},
          {Step::Drop, A, 1000, 2000}}},
        {"an address not dropped for a while starts again with free drops",
         {{Step::Drop, A, 0, 0},
          {Step::Drop, A, 10, 0},
          {Step::Drop, A, 20, 1000},
          {Step::Drop, A, 10'020, 0},
          {Step::Connect, A, 10'021, 0}}},
        {"a refused address costs the others nothing",
         {{Step::Drop, A, 0, 0}, {Step::Drop, A, 0, 0}, {Step::Drop, A, 0, 1000}, {Step::Connect, B, 1, 0}}},
        {"a full table tracks no new address until its addresses are forgotten",
         {{Step::Drop, A, 0, 0},
          {Step::Drop, B, 0, 0},
          {Step::Drop, C, 0, 0},
          {Step::Drop, C, 0, 0},
          {Step::Drop, C, 0, 0},
          {Step::Connect, C, 1, 0},
          {Step::Drop, A, 0, 0},
          {Step::Drop, A, 0, 1000},
          {Step::Drop, C, 10'000, 0},
          {Step::Drop, C, 10'000, 0},
          {Step::Drop, C, 10'000, 1000},
          {Step::Connect, C, 10'001, 1}}},
    };
    // Keeps a step at 0 ms apart from a default-constructed time point.
    const auto origin = PeerThrottle::Clock::time_point{} + 1h;
    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        PeerThrottle throttle(settings);
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            const Step& step = scenario.steps[i];
            // Together with the scenario's name this tells which row of the table failed, since
            // the expectations in the loop are shared by all rows.
            SCOPED_TRACE("step " + std::to_string(i));
            const auto at = origin + std::chrono::milliseconds(step.atMs);
            if (step.kind == Step::Drop)
                EXPECT_EQ(throttle.NoteDropped(step.address, at), std::chrono::milliseconds(step.expected));
            else
                EXPECT_EQ(throttle.Refuses(step.address, at), step.expected == 1);
        }
        // Holds after every scenario, including the one that drops three different addresses with
        // room for two.
        EXPECT_LE(throttle.TrackedCount(), settings.MaxAddresses);
    }
}

}  // namespace
}  // namespace qel
