/*
 * Checks how ping samples become two published averages, how a measurement over a live connection
 * gathers those samples, and which datagrams count as an echo reply. The averages are static
 * atomics on PingStats, so a value written by one CalcStats call is still there for the next
 * object or test. The connection test runs a real client against a test peer on a thread pool and
 * steers it by waiting for a frame, then answering it. The echo check needs no network, as it
 * works on byte vectors built by hand.
 */
#include "net/client/PingStats.h"

#include "foundation/async/Task.h"
#include "foundation/core/GameErrors.h"
#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "net/client/CardsTcpClient.h"
#include "net/support/Eventually.h"
#include "net/support/TestBattlePeer.h"
#include "rules/protocol/IClientInterface.h"

#include <boost/asio/thread_pool.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qel {
namespace {

using GameDataSerialization::PingData;

// Messages reach only a connection with a mirror bound; this one ignores them.
class IdleMirror final : public IClientInterface {
public:
    Board* GetClientBoard() override { return nullptr; }
    void GameStart(int, int, std::shared_ptr<DeckCardList>, std::shared_ptr<DeckCardList>, std::int64_t, int, int,
                   const RestoreLog*) override
    {
    }
    void Mulligan(const std::string&, const std::string&) override {}
    void StartTurn(int) override {}
    void GameEnd(const std::string&, const std::string&) override {}
    void PlayCard(const std::string&, const std::string&) override {}
    void MatchReady(const std::string&) override {}
    void UserMessage(const std::string&, const std::string&) override {}
};

// Times go in as ticks and come out as milliseconds, 10,000 ticks to one. The fraction is cut off,
// not rounded: 9,999 ticks of queue time give 0 and a round trip of 19,999 gives 1.
TEST(PingStatsTest, AveragesInWholeMillisecondsAndKeepsValuesWithoutAnswers)
{
    struct Case {
        std::vector<std::int64_t> queueTicks;
        std::vector<std::int64_t> roundTripTicks;
        std::int64_t queueMs;
        std::int64_t totalMs;
    };
    // The first row also pins the order of the arithmetic. 15,000 and 25,000 average to 20,000
    // ticks, which is 2 ms, whereas cutting each sample to whole milliseconds first would give 1
    // and 2, and then 1.
    const Case cases[] = {
        {{15'000, 25'000}, {30'000, 50'000}, 2, 4},
        {{9'999}, {19'999}, 0, 1},
    };
    for (const auto& c : cases) {
        PingStats stats;
        // The round trip is the last argument minus the first, so both start from the same 1000
        // and the offset cancels out.
        for (std::size_t i = 0; i < c.queueTicks.size(); ++i)
            stats.Pings().emplace_back(1000, 5, c.queueTicks[i], 1000 + c.roundTripTicks[i]);
        stats.CalcStats();
        EXPECT_EQ(PingStats::LastServerQueueTime.load(), c.queueMs);
        EXPECT_EQ(PingStats::LastTotalPing.load(), c.totalMs);
    }
    // With no samples there is nothing to divide by, and CalcStats leaves the statics alone. The 0
    // and 1 expected below are left over from the last row above, so reordering the rows changes
    // them.
    PingStats none;
    none.CalcStats();
    EXPECT_EQ(PingStats::LastServerQueueTime.load(), 0);
    EXPECT_EQ(PingStats::LastTotalPing.load(), 1);
}

TEST(PingStatsTest, AMeasurementAveragesOverTheAnsweredPingsOnly)
{
    boost::asio::thread_pool pool{2};
    FakeClock clock;
    ClockService clocks(clock, ClockService::Threading::Manual);
    auto peer = test::TestBattlePeer::Start(pool.get_executor());
    auto client = CardsTcpClient::Create(false, clocks, pool.get_executor());
    IdleMirror mirror;
    client->Setup(&mirror);
    client->Connect("p1", peer->Address(), "t");
    // The join frame shows that the connection is up before the measurement starts.
    ASSERT_TRUE(test::Eventually([&] { return peer->FramesOf("joingame").size() == 1; }));

    std::shared_ptr<PingStats> result;
    // The callback runs on a pool thread while the test thread polls. The flag is set after result
    // is stored, so a true flag means result can be read.
    std::atomic<bool> done{false};
    Spawn(pool.get_executor(), PingStats::PerformPing(client),
          [&](std::exception_ptr failure, std::shared_ptr<PingStats> stats) {
              // A refused ping does not fail the measurement as a whole; it just adds no sample.
              EXPECT_FALSE(failure);
              result = std::move(stats);
              done = true;
          });
    // The first ping is refused, the second answered with a queue time of 3 ms.
    ASSERT_TRUE(test::Eventually([&] { return peer->FramesOf("ping").size() == 1; }));
    PingData refused;
    // The id is taken from the frame that arrived, because the reply has to name the ping it
    // belongs to.
    refused.id = peer->FramesOf("ping")[0].Id();
    refused.error = "PingRefused";
    peer->Send("ping", refused);
    ASSERT_TRUE(test::Eventually([&] { return peer->FramesOf("ping").size() == 2; }));
    PingData answer;
    answer.id = peer->FramesOf("ping")[1].Id();
    // 30,000 ticks make the 3 ms expected below. Had the refused ping counted as a zero sample,
    // the average would be 15,000 ticks, or 1 ms.
    answer.queueTime = 30'000;
    answer.receiveTime = 123;
    peer->Send("ping", answer);
    ASSERT_TRUE(test::Eventually([&] { return done.load(); }));
    ASSERT_EQ(result->Pings().size(), 1u);
    EXPECT_EQ(result->Pings()[0].serverReceiveTime, 123);
    EXPECT_EQ(PingStats::LastServerQueueTime.load(), 3);
    // Client and peer are shut down before the join, because join waits for the work still
    // outstanding on the pool.
    client->Dispose();
    peer->Stop();
    pool.join();
}

// The echo's reply check, over datagrams as an ICMP datagram socket hands them over: only the
// reply to this echo (type 0, code 0, its sequence, its exact payload) counts.
TEST(PingStatsTest, EchoReplyCheckSkipsShortForeignLateAndAlteredDatagrams)
{
    const std::string payload(32, 'a');
    const std::vector<unsigned char> sent(payload.begin(), payload.end());
    // type, code, checksum (2), identifier (2), sequence (2, network order), then the payload.
    auto datagram = [&](unsigned char type, unsigned char code, std::uint16_t sequence, const std::string& data) {
        // Checksum and identifier are fixed filler. The accepted case carries them too, so a match
        // depends on neither.
        std::vector<unsigned char> bytes = {type, code, 0x12, 0x34, 0x00, 0x07,
                                            static_cast<unsigned char>(sequence >> 8),
                                            static_cast<unsigned char>(sequence & 0xff)};
        bytes.insert(bytes.end(), data.begin(), data.end());
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        bool reply;
    };
    // The rejected rows stay close to the accepted one, so that a dropped condition shows up as
    // one named failure. Seven bytes is one short of the eight-byte header, payloads of 31 and 33
    // bytes sit on either side of the 32 sent, and 0x0201 is what 0x0102 becomes when its bytes
    // are read in the wrong order.
    const std::vector<Case> cases = {
        {"the reply", datagram(0, 0, 0x0102, payload), true},
        {"empty", {}, false},
        {"shorter than a header", {0, 0, 0, 0, 0, 0, 1}, false},
        {"a header alone", datagram(0, 0, 0x0102, ""), false},
        {"an echo request", datagram(8, 0, 0x0102, payload), false},
        {"destination unreachable", datagram(3, 1, 0x0102, payload), false},
        {"an echo reply with another code", datagram(0, 1, 0x0102, payload), false},
        {"a late reply to an earlier echo", datagram(0, 0, 0x0101, payload), false},
        {"the sequence byte-swapped", datagram(0, 0, 0x0201, payload), false},
        {"a truncated payload", datagram(0, 0, 0x0102, payload.substr(0, 31)), false},
        {"a longer payload", datagram(0, 0, 0x0102, payload + "a"), false},
        {"another payload", datagram(0, 0, 0x0102, std::string(31, 'a') + "b"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PingStats::IsEchoReply(c.bytes, 0x0102, sent), c.reply) << c.what;
}

}  // namespace
}  // namespace qel
