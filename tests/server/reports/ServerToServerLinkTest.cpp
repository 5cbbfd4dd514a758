/*
 * Checks the reports a battle server sends to its backend at the start and end of a match. A link
 * posts to a test backend process that records each request, and the tests read the record back
 * once nothing is in flight. They cover method names and argument order, repeated attempts under
 * one request id, and the log line left when a report is given up. The wait between attempts is
 * passed in, so no test sits through the real delays.
 */
#include "server/reports/ServerToServerLink.h"

#include "foundation/core/Log.h"
#include "foundation/http/HttpClient.h"
#include "net/support/TestBackendProcess.h"
#include "net/support/TestHttp.h"
#include "rules/board/Board.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace qel {
namespace {

using namespace GameDataSerialization;
using test::TestBackendProcess;
using test::HttpGetResponse;
using test::Recorded;

constexpr const char* KEY = "planted-report-key-71d3";

// Keeps the arguments as a list of pairs and not as a map, so that their order and any duplicates
// can be compared too.
std::vector<std::pair<std::string, std::string>> Args(const boost::json::value& request)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& pair : request.at("args").as_array())
        out.emplace_back(pair.as_array()[0].as_string(), pair.as_array()[1].as_string());
    return out;
}

std::string Arg(const boost::json::value& request, const std::string& name)
{
    for (const auto& [key, value] : Args(request))
        if (key == name)
            return value;
    // A marker and not an empty text, so a missing argument can't be mistaken for one sent empty.
    return "(absent)";
}

// Captures every log line; restores the discarding sink when it goes.
struct CapturedLog {
    // Guards `lines`, as the sink may be called from the link's threads while the test reads.
    std::mutex mutex;
    std::vector<std::pair<Log::Severity, std::string>> lines;
    CapturedLog()
    {
        // The sink holds `this`, so it must be taken out before the object goes, which the
        // destructor does. In a test the log is declared before the link and thus outlives it.
        Log::SetLogMethod([this](std::string_view message, Log::Severity severity) {
            std::lock_guard lock(mutex);
            lines.emplace_back(severity, std::string(message));
        });
    }
    ~CapturedLog() { Log::SetLogMethod({}); }
    std::string All()
    {
        std::lock_guard lock(mutex);
        std::string text;
        for (const auto& line : lines)
            text += line.second + "\n";
        return text;
    }
    std::vector<std::string> At(Log::Severity severity)
    {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.first == severity)
                out.push_back(line.second);
        return out;
    }
};

// Stands in for the delay between attempts and completes at once, so even a hundred attempts take
// little time.
Task<void> NoWait(std::chrono::milliseconds)
{
    co_return;
}

// Reports are sent in the background; the backend's record is complete only once none is in
// flight. After 30 s this gives up and fails the test, but a fatal assertion in a helper leaves
// just the helper, so the caller runs on.
void WaitIdle(const ServerToServerLink& link)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (link.InFlight() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(link.InFlight(), 0);
}

// Everything but the winner is fixed, and the values differ where a mix-up could hide, such as
// scores 3 and 1. The expected arguments below repeat them.
SrvGameCompleteData Complete(std::string winner)
{
    SrvGameCompleteData data;
    data.winner = std::move(winner);
    data.p1 = "alice";
    data.p2 = "bob";
    data.turnNum = 7;
    data.duration = 95;
    data.p1Score = 3;
    data.p2Score = 1;
    data.token = "T1";
    return data;
}

TEST(ServerToServerLinkTest, EachEndIsReportedUnderItsNameWithTheRecordsFieldsInOrder)
{
    TestBackendProcess backend{{"--http-key", KEY}};
    ServerToServerLink link(backend.Url("/entry.php"), std::string(KEY), NoWait);
    SrvGameErrorCompleteData failed{"alice", "bob", "Killed by admin", "T2"};

    SrvGameStartData start{"alice", "bob", "T1", R"({"seed":5})"};
    link.MatchStart(start);
    WaitIdle(link);
    struct Case {
        GameCompleteReason reason;
        ServerToServerLink::EndRecord record;
        std::string method;
        std::string reasonText;
    };
    // The reason alone does not decide the method: a disconnect with a winner is a match.end,
    // while one without a winner is a match.fail that still carries the full record. The reason
    // text of the error row is not compared, since that record has no such field.
    const Case cases[] = {
        {GameCompleteReason::Default, Complete("alice"), "match.end", "Default"},
        {GameCompleteReason::Surrender, Complete("bob"), "match.end", "Surrender"},
        {GameCompleteReason::Disconnect, Complete("bob"), "match.end", "Disconnect"},
        {GameCompleteReason::Disconnect, Complete(""), "match.fail", "Disconnect"},
        {GameCompleteReason::Error, failed, "match.fail", ""},
    };
    for (const Case& c : cases) {
        link.MatchEnd(c.reason, c.record);
        WaitIdle(link); // one at a time, so the log keeps their order
    }

    const auto requests = Recorded(backend);
    ASSERT_EQ(requests.size(), 1u + std::size(cases));
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Drops the three arguments at the end of a request, request_id, http_key and try_count, which
    // are checked on their own. `args` must hold at least three pairs, or the unsigned subtraction
    // wraps round.
    auto withoutTail = [](Pairs args) {
        args.resize(args.size() - 3);
        return args;
    };
    EXPECT_EQ(requests[0].at("method").as_string(), "match.start");
    EXPECT_EQ(withoutTail(Args(requests[0])),
              (Pairs{{"p1", "alice"}, {"p2", "bob"}, {"token", "(set)"}, {"gameData", R"({"seed":5})"}}));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // Request 0 is the match.start, so the first end is request 1.
        const auto& request = requests[i + 1];
        EXPECT_EQ(std::string(request.at("method").as_string()), cases[i].method);
        EXPECT_EQ(std::string(request.at("userAgent").as_string()), "VantorServer");
        const Pairs args = Args(request);
        ASSERT_GE(args.size(), 3u);
        EXPECT_EQ(args[args.size() - 3].first, "request_id");
        EXPECT_EQ(args[args.size() - 3].second.size(), 32u);
        // The backend records a verdict on the key in place of its value, as it does with "(set)"
        // for the match token.
        EXPECT_EQ(args[args.size() - 2], (std::pair<std::string, std::string>{"http_key", "(matches)"}));
        EXPECT_EQ(args[args.size() - 1], (std::pair<std::string, std::string>{"try_count", "1"}));
        // The error row holds the other type of record; `std::get` in the branch below would throw
        // on it.
        if (cases[i].reason == GameCompleteReason::Error) {
            EXPECT_EQ(withoutTail(args),
                      (Pairs{{"p1", "alice"}, {"p2", "bob"}, {"error", "Killed by admin"}, {"token", "(set)"}}));
        } else {
            const std::string winner = std::get<SrvGameCompleteData>(cases[i].record).winner;
            EXPECT_EQ(withoutTail(args), (Pairs{{"winner", winner},
                                                {"reason", cases[i].reasonText},
                                                {"p1", "alice"},
                                                {"p2", "bob"},
                                                {"turnNum", "7"},
                                                {"duration", "95"},
                                                {"p1Score", "3"},
                                                {"p2Score", "1"},
                                                {"token", "(set)"}}));
        }
    }
}

TEST(ServerToServerLinkTest, ThreeRefusalsMakeFourAttemptsOfOneReport)
{
    TestBackendProcess backend{{"--http-key", KEY}};
    // Has the backend refuse the next three match.end calls, so the fourth attempt is the first to
    // get through.
    ASSERT_TRUE(HttpGetResponse(backend.Url("/_test/script?method=match.end&count=3&errorId=1")).Ok());
    // Declared before the link, like its mutex, because `recordWait` refers to both for as long as
    // the link may call it.
    std::vector<long long> waits;
    std::mutex waitsMutex;
    auto recordWait = [&](std::chrono::milliseconds delay) -> Task<void> {
        {
            std::lock_guard lock(waitsMutex);
            waits.push_back(delay.count());
        }
        co_return;
    };
    ServerToServerLink link(backend.Url("/entry.php"), std::string(KEY), recordWait);
    link.MatchEnd(GameCompleteReason::Default, Complete("alice"));
    WaitIdle(link);
    const auto requests = Recorded(backend);
    ASSERT_EQ(requests.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // The same request id on all attempts marks them as one report, while try_count runs from
        // 1 to 4.
        EXPECT_EQ(Arg(requests[i], "request_id"), Arg(requests[0], "request_id"));
        EXPECT_EQ(Arg(requests[i], "try_count"), std::to_string(i + 1));
    }
    // Four attempts have three gaps between them, each of 3000 ms; nothing is waited for after the
    // success.
    EXPECT_EQ(waits, (std::vector<long long>{3000, 3000, 3000}));
}

TEST(ServerToServerLinkTest, AReportThatNeverGetsThroughIsLoggedAtFatalForReplayWithoutTheKey)
{
    TestBackendProcess backend;
    ASSERT_TRUE(HttpGetResponse(backend.Url("/_test/script?method=match.end&count=100&status=500")).Ok());
    CapturedLog log;
    ServerToServerLink link(backend.Url("/entry.php"), std::string(KEY), NoWait);
    link.MatchEnd(GameCompleteReason::Default, Complete("alice"));
    WaitIdle(link);
    // The link gives up after 100 attempts. The script fails that many calls, so not one of them
    // gets through.
    EXPECT_EQ(Recorded(backend).size(), 100u);
    const auto fatal = log.At(Log::Severity::Fatal);
    ASSERT_EQ(fatal.size(), 1u);
    // `rfind` from position 0 matches at the very start or not at all.
    EXPECT_EQ(fatal[0].rfind("Failed executing match.end on server: ", 0), 0u) << fatal[0];
    // With these fields in the line, the lost report can be sent again by hand.
    for (const char* field : {"winner=alice", "p1=alice", "p2=bob", "turnNum=7", "duration=95", "p1Score=3"})
        EXPECT_NE(fatal[0].find(field), std::string::npos) << field;
    // Looks through the lines of all severities, since the key must not show up in the messages
    // about single attempts either.
    EXPECT_EQ(log.All().find(KEY), std::string::npos);
}

TEST(ServerToServerLinkTest, WithoutAKeyEveryReportCarriesAnEmptyOne)
{
    TestBackendProcess backend;
    ServerToServerLink link(backend.Url("/entry.php"), std::nullopt, NoWait);
    link.MatchStart(SrvGameStartData{"a", "b", "T", "{}"});
    WaitIdle(link);
    const auto requests = Recorded(backend);
    ASSERT_EQ(requests.size(), 1u);
    // The argument is sent even without a key: "(empty)" is the backend's mark for an empty value,
    // while a missing one would give "(absent)".
    EXPECT_EQ(Arg(requests[0], "http_key"), "(empty)");
}

} // namespace
} // namespace qel
