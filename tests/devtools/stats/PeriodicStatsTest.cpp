/*
 * Runs the statistics samplers on an engine whose clock the tests move in frames of one second,
 * and compares the events they send with exact lists. AddStats() creates a sampler and sets its
 * timing, Seconds() lets time pass, and the RecordingStatLogger in the fixture collects what goes
 * out. Fakes for the backend, the battle connection and the device supply the measured values. An
 * automatic start takes place in the first frame, so a delay of 4 s leads to a first send in frame
 * 5. The frame rate summary is also checked directly, without an engine.
 */
#include "devtools/support/TelemetrySupport.h"
#include "ui/support/UiTestSupport.h"

#include "devtools/stats/AppStatusStats.h"
#include "devtools/stats/BattleServerPingStats.h"
#include "devtools/stats/DeviceBatteryStatusStats.h"
#include "devtools/stats/FpsInfoStat.h"
#include "devtools/stats/MainServerPingStats.h"
#include "platform/fakes/FakeDeviceInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FakeRequestTimes final : public IBackendRequestTimes {
public:
    bool available = true;
    int completed = 0;
    std::int64_t lastRoundtrip = 0;
    // One more request done, taking `seconds`.
    void Complete(double seconds, int count = 1)
    {
        // Raises the count by several at once but keeps a single round trip, as a reader sees it
        // that looks once per frame.
        completed += count;
        // Counts in steps of 100 ns, rounded to the nearest: 0.51 s becomes 5100000.
        lastRoundtrip = static_cast<std::int64_t>(seconds * 1e7 + 0.5);
    }
    bool Available() const override { return available; }
    int CompletedRequestCount() const override { return completed; }
    std::int64_t LastRoundtripTime() const override { return lastRoundtrip; }
};

class FakeBattleProbe final : public IBattleConnectionProbe {
public:
    std::optional<ServerState> state;
    // Points to a list owned by the test. This and now must both be set before the first
    // StartPing(), which uses them unchecked.
    std::vector<double>* pingTimes = nullptr;
    std::function<double()> now;
    std::int64_t queueMs = 0;
    std::int64_t totalMs = 0;
    std::optional<ServerState> State() const override { return state; }
    void StartPing() override { pingTimes->push_back(now()); }
    std::string Host() const override { return "127.0.0.1"; }
    std::int64_t LastServerQueueTime() const override { return queueMs; }
    std::int64_t LastTotalPing() const override { return totalMs; }
};

// An engine on fakes (1 s frames unless a test steps otherwise), a fake device in the registry
// and a logger recording every statistics event.
class PeriodicStatsTest : public ::testing::Test, protected UiFixture {
protected:
    PeriodicStatsTest()
    {
        // Appears in the server events as ReachableViaLocalAreaNetwork, their first argument.
        device->reachability = IDeviceInfo::Reachability::ViaLocalAreaNetwork;
        GameContext::Instance().Add<IDeviceInfo>(device);
    }
    template <class T>
    T& AddStats(bool autoStart, int sendDelayS = 60)
    {
        T& stats = engine->CreateObject("Stats").Add<T>();
        // Set straight after Add(), so the test's values are in place before the next frame runs.
        stats.autoStart = autoStart;
        stats.sendDelayS = sendDelayS;
        return stats;
    }
    double Now() const { return engine->Time().UnscaledTime(); }
    void Seconds(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame(1.0f);
    }

    // Initialised before the constructor body runs, which registers it.
    std::shared_ptr<FakeDeviceInfo> device = std::make_shared<FakeDeviceInfo>();
    RecordingStatLogger stats;
};

TEST(FpsInfoStatTest, SummaryOfAKnownFrameSeries)
{
    struct Case {
        std::vector<float> frames; // seconds each
        // In order: mean rate, median rate, frames, slow frames, very slow frames and the longest
        // frame in ms.
        std::vector<std::string> texts;
    };
    // The frame times are powers of two, so the rates are exact. A frame of 62.5 ms counts as
    // slow, one of 31.25 ms does not, and just the 125 ms frames are very slow. Second case: (64 +
    // 8 + 8) / 3 = 26.7. Third case: with rates 32 and 128 the median is the upper one, and 31.25
    // ms is written as 31.
    const Case cases[] = {
        // 6 frames at 64 fps, 3 at 16, 1 at 8: mean of the rates 44, median 64.
        {{0.015625f, 0.015625f, 0.015625f, 0.015625f, 0.015625f, 0.015625f, 0.0625f, 0.0625f, 0.0625f, 0.125f},
         {"44", "64", "10", "4", "1", "125"}},
        {{0.015625f, 0.125f, 0.125f}, {"26.7", "8", "3", "2", "2", "125"}},
        {{0.0078125f, 0.03125f}, {"80", "128", "2", "0", "0", "31"}},
        {{}, {"0", "0", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        FpsMeter meter;
        for (float f : c.frames)
            meter.NewFrame(f);
        EXPECT_EQ(FpsInfoStat::GetStatsFromMeter(meter), c.texts);
    }
}

TEST_F(PeriodicStatsTest, FpsInfoGoesOutEachPeriodAndStartsOver)
{
    auto& fps = AddStats<FpsInfoStat>(true, 4);
    Seconds(3);
    EXPECT_THAT(stats.Of("FpsInfo"), IsEmpty());
    Seconds(2);
    ASSERT_EQ(stats.Of("FpsInfo").size(), 1u);
    EXPECT_EQ(stats.Of("FpsInfo")[0][2], "5") << "five frames measured by the first send";
    EXPECT_EQ(stats.Of("FpsInfo")[0][0], "1");
    EXPECT_EQ(fps.Meter().TotalFrames(), 0) << "the meter starts over after a send";
    // The next period has no starting frame, so it holds 4 frames instead of 5.
    Seconds(4);
    ASSERT_EQ(stats.Of("FpsInfo").size(), 2u);
    EXPECT_EQ(stats.Of("FpsInfo")[1][2], "4");
}

TEST_F(PeriodicStatsTest, NothingIsSentBeforeAStartWithoutAutoStart)
{
    auto& battery = AddStats<DeviceBatteryStatusStats>(false, 2);
    Seconds(10);
    EXPECT_THAT(stats.Of("DeviceBatteryStatus"), IsEmpty());
    // 53.7 percent is cut to 53, not rounded. The level -1 set later is sent as -100 and not held
    // back.
    device->batteryLevel = 0.537f;
    // Sends fall in frames 1, 3, 5 and 10 after this start: one second, two waits of 2 s, then the
    // first wait of 5 s.
    battery.StartDelayed(1);
    battery.StartDelayed(100); // a second start does nothing
    Seconds(2);
    device->batteryLevel = -1;
    Seconds(2);
    device->batteryLevel = 1;
    battery.sendDelayS = 5; // read anew for every wait
    Seconds(2);
    Seconds(3);
    EXPECT_THAT(stats.Of("DeviceBatteryStatus"), ElementsAre(ElementsAre("53"), ElementsAre("-100"), ElementsAre("100")));
    Seconds(1);
    EXPECT_EQ(stats.Of("DeviceBatteryStatus").size(), 4u);
}

TEST_F(PeriodicStatsTest, MainServerStatusAveragesTheRoundTripsOfEachPeriod)
{
    auto& ping = AddStats<MainServerPingStats>(true, 10);
    auto source = std::make_unique<FakeRequestTimes>();
    // The sampler takes over the pointer, but the object stays where it is, so this reference
    // remains usable while the sampler keeps its source.
    FakeRequestTimes& requests = *source;
    ping.SetSource(std::move(source));
    Seconds(1);
    requests.Complete(0.5); // exactly the threshold: not long
    Seconds(1);
    requests.Complete(0.51);
    Seconds(1);
    requests.Complete(0.2, 3); // three in one frame: one measure
    Seconds(1);
    Seconds(1); // no change: no measure
    // Brings the count to 11 frames: one for the start and ten for the period. The last argument,
    // 1, counts the long requests, here the one of 510 ms.
    Seconds(6);
    // (500 + 510 + 200) / 3 = 403.3 ms
    EXPECT_THAT(stats.Of("MainServerStatus"), ElementsAre(ElementsAre("ReachableViaLocalAreaNetwork", "403", "1")));

    Seconds(10);
    EXPECT_EQ(stats.Of("MainServerStatus").size(), 1u) << "a period without a completed request sends nothing";

    requests.available = false;
    // The count still goes up, so the missing event is due to Available() and not to a lack of
    // requests.
    requests.Complete(2);
    Seconds(10);
    EXPECT_EQ(stats.Of("MainServerStatus").size(), 1u) << "no backend client: nothing measured";
}

TEST_F(PeriodicStatsTest, BattleServerStatusWithItsPingEveryHalfPeriod)
{
    struct Case {
        int sendDelayS;
        std::optional<ServerState> state;
        std::vector<double> pings;
        std::size_t statuses;
    };
    // Pings come every half period after the start in second 1: 1 + 30 = 31, then 61, 91 and 121.
    // With 61 s the half is cut to 30, so the pings stay the same, but the status goes out at 62
    // and next at 123, past the end. A closed or absent connection gets neither.
    const Case cases[] = {
        {60, ServerState::Connected, {31, 61, 91, 121}, 2},
        {61, ServerState::Disconnected, {31, 61, 91, 121}, 1},
        {60, ServerState::Closed, {}, 0},
        {60, std::nullopt, {}, 0},
    };
    for (const Case& c : cases) {
        // New for each case, so events of earlier cases are not counted.
        RecordingStatLogger recorder;
        std::vector<double> pings;
        auto& battle = AddStats<BattleServerPingStats>(true, c.sendDelayS);
        auto probe = std::make_unique<FakeBattleProbe>();
        probe->state = c.state;
        probe->pingTimes = &pings;
        probe->queueMs = 12;
        probe->totalMs = 85;
        const double start = Now();
        // Holds start by reference, as pingTimes points to pings, so the probe must not be used
        // after this round.
        probe->now = [&] { return Now() - start; };
        battle.SetProbe(std::move(probe));
        Seconds(121);
        EXPECT_EQ(pings, c.pings) << c.sendDelayS;
        const auto sent = recorder.Of("BattleServerStatus");
        ASSERT_EQ(sent.size(), c.statuses) << c.sendDelayS;
        if (!sent.empty()) {
            EXPECT_THAT(sent[0], ElementsAre("ReachableViaLocalAreaNetwork",
                                             c.state == ServerState::Connected ? "Connected" : "Disconnected", "12", "85"));
        }
        // Retires the sampler while pings and start still exist, and keeps it from sending into
        // the next case.
        battle.Owner().Destroy();
        Frame();
    }
}

TEST_F(PeriodicStatsTest, AppStatusFollowsThePauseNotifications)
{
    auto& app = engine->CreateObject("App").Add<AppStatusStats>();
    Seconds(1);
    // Two pauses in a row give one Minimized: an event follows a change, not each notification.
    app.OnApplicationPause(true);
    app.OnApplicationPause(true);
    app.OnApplicationPause(false);
    EXPECT_THAT(stats.Of("AppStatus"), ElementsAre(ElementsAre("Minimized"), ElementsAre("Active")));
}

} // namespace
} // namespace qel::test
