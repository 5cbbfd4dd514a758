// The whole road of an online match over real TCP: the test backend, a battle server reporting
// to it, the remote bot service accepting that server, and two bots it sends into one match.

#include "foundation/http/HttpClient.h"
#include "net/support/TestBackendProcess.h"
#include "net/support/TestHttp.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/CardList.h"
#include "rules/cards/DeckCardList.h"
#include "server/botservice/NetworkBot.h"
#include "server/support/BattleServerProcess.h"
#include "server/support/BotServiceProcess.h"
#include "server/support/PackedGameDataTest.h"
#include "foundation/support/TestTempDir.h"
#include "server/support/PlayableDeckIds.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace qel {
namespace {

using test::BattleServerProcess;
using test::BotServiceProcess;
using test::ChildProcess;
using test::TestBackendProcess;
using test::HttpGetResponse;
using test::Recorded;

// Given to the backend and to the battle server alike, so that the backend can compare the key in
// a report with its own.
constexpr const char* REPORT_KEY = "planted-report-key-0c5e";
constexpr const char* ADMIN_TOKEN = "planted-admin-token-93b1";
// The battle server confirms every join with it; the bot service and load-test sign with it.
constexpr const char* JOIN_SECRET = "planted-join-secret-6f20a1";

std::string DeckIds() { return test::PlayableDeckIds(); }

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keeps the order and any duplicates of the recorded arguments, which a map would lose; the tests
// compare the order of names as well.
Pairs Args(const boost::json::value& request)
{
    Pairs out;
    for (const auto& pair : request.at("args").as_array())
        out.emplace_back(pair.as_array()[0].as_string(), pair.as_array()[1].as_string());
    return out;
}

std::vector<std::string> Names(const Pairs& pairs)
{
    std::vector<std::string> names;
    for (const auto& pair : pairs)
        names.push_back(pair.first);
    return names;
}

std::string Arg(const boost::json::value& request, const std::string& name)
{
    for (const auto& [key, value] : Args(request))
        if (key == name)
            return value;
    // Tells a missing argument from an empty one. A draw, for example, is reported with an empty
    // winner, which must not look the same as no winner argument at all.
    return "(absent)";
}

class MatchOverTcpTest : public test::PackedGameDataTest {
protected:
    boost::json::array Requests() { return Recorded(*backend); }

    // The recorded requests once `done` holds for them, waiting up to `limit`.
    boost::json::array WaitFor(const std::function<bool(const boost::json::array&)>& done,
                               std::chrono::seconds limit = std::chrono::seconds(60))
    {
        // Returns the last list fetched even when time runs out, without failing. Callers have to
        // check the contents themselves.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        boost::json::array requests = Requests();
        while (!done(requests) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            requests = Requests();
        }
        return requests;
    }

    // Static, so that the captureless lambdas given to WaitFor can call it.
    static std::vector<boost::json::value> Of(const boost::json::array& requests, const std::string& method)
    {
        std::vector<boost::json::value> out;
        for (const auto& request : requests)
            if (request.at("method").as_string() == method)
                out.push_back(request);
        return out;
    }

    // The order follows the addresses: the battle server and the bot service need the backend's
    // URL, and the bot service also needs the battle server's port.
    void SetUp() override
    {
        PackedGameDataTest::SetUp();
        backend = std::make_unique<TestBackendProcess>(
            std::vector<std::string>{"--http-key", REPORT_KEY, "--bot-deck", DeckIds()});
        ASSERT_GT(backend->Port(), 0);
        BattleServerProcess::Options options;
        options.withBundles = true;
        // The callback secret must equal the backend's --http-key, and the join secret the one
        // given to the bot service below.
        options.env = {{"QEL_CALLBACK_URL", backend->Url("/entry.php")},
                       {"QEL_CALLBACK_SECRET", REPORT_KEY},
                       {"SECURE_WEB_TOKEN", ADMIN_TOKEN},
                       {"QEL_JOIN_SECRET", JOIN_SECRET}};
        battle = std::make_unique<BattleServerProcess>(options);
        ASSERT_TRUE(battle->WaitReady()) << battle->Output();
        bots = std::make_unique<BotServiceProcess>(backend->Url("/entry.php"), battle->Port(), ADMIN_TOKEN, JOIN_SECRET);
        ASSERT_GT(bots->Port(), 0) << bots->Process().Output();
    }
    void TearDown() override
    {
        // Reverse order of the start: the bots leave before their battle server goes, and the
        // backend they both call goes last.
        bots.reset();
        battle.reset();
        backend.reset();
        PackedGameDataTest::TearDown();
    }

    std::unique_ptr<TestBackendProcess> backend;
    std::unique_ptr<BattleServerProcess> battle;
    std::unique_ptr<BotServiceProcess> bots;
};

TEST_F(MatchOverTcpTest, TwoBotsPlayAWholeMatchAndTheBackendHearsItsStartAndEnd)
{
    // The start report is refused three times: it gets through on the fourth attempt, 3 s apart.
    ASSERT_TRUE(HttpGetResponse(backend->Url("/_test/script?method=match.start&count=3&errorId=1")).Ok());
    const std::string auth = std::string("&secure_token=") + ADMIN_TOKEN;
    // The port is known only once the battle server runs, so the address is put together here.
    const std::string srv = "127.0.0.1:" + std::to_string(battle->Port());
    // Both calls name token T1, which brings the two bots into one match.
    ASSERT_EQ(HttpGetResponse(bots->Url("/botStart?token=T1&srv=" + srv + "&config=x" + auth)).status, 200);
    ASSERT_EQ(HttpGetResponse(bots->Url("/localTest?token=T1" + auth)).status, 200);

    // Waits for both kinds of report, since either may be the last: three refusals at 3 s apart
    // hold the accepted start report back for about 9 s, while the match plays on.
    const auto requests = WaitFor([](const boost::json::array& all) {
        return Of(all, "match.end").size() == 1 && Of(all, "match.start").size() == 4;
    });
    const auto inits = Of(requests, "bots.init");
    const auto starts = Of(requests, "match.start");
    const auto ends = Of(requests, "match.end");
    // Two bots but a single "bots.init": it carries the config "x" from /botStart, and /localTest
    // makes no such call.
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(Arg(inits[0], "config"), "x");
    ASSERT_EQ(starts.size(), 4u) << battle->Output();
    ASSERT_EQ(ends.size(), 1u) << battle->Output() << bots->Process().Output();
    EXPECT_TRUE(Of(requests, "match.fail").empty());

    // The four attempts are one report sent again: the request_id stays the same while try_count
    // goes 1, 2, 3, 4.
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(Arg(starts[i], "request_id"), Arg(starts[0], "request_id"));
        EXPECT_EQ(Arg(starts[i], "try_count"), std::to_string(i + 1));
    }
    // Compares names and their order, so an argument added, dropped or moved in the report fails
    // here.
    EXPECT_EQ(Names(Args(starts[0])),
              (std::vector<std::string>{"p1", "p2", "token", "gameData", "request_id", "http_key", "try_count"}));
    EXPECT_EQ(Names(Args(ends[0])), (std::vector<std::string>{"winner", "reason", "p1", "p2", "turnNum", "duration",
                                                              "p1Score", "p2Score", "token", "request_id", "http_key",
                                                              "try_count"}));
    for (const auto& report : {starts[0], ends[0]}) {
        EXPECT_EQ(Arg(report, "request_id").size(), 32u);
        // The record holds this marker in place of the key, so a wrong key would show without the
        // right one being printed.
        EXPECT_EQ(Arg(report, "http_key"), "(matches)");
        EXPECT_EQ(std::string(report.at("userAgent").as_string()), "VantorServer");
        EXPECT_EQ(std::string(report.at("http").as_string()), "POST");
    }
    // Repeats share an id, but different reports must not.
    EXPECT_NE(Arg(ends[0], "request_id"), Arg(starts[0], "request_id"));
    EXPECT_EQ(Arg(ends[0], "reason"), "Default");
    const std::string winner = Arg(ends[0], "winner");
    const std::string p1 = Arg(ends[0], "p1");
    const std::string p2 = Arg(ends[0], "p2");
    // An empty winner is a draw. Who wins is left open, as it depends on the play.
    EXPECT_TRUE(winner.empty() || winner == p1 || winner == p2) << winner;
    // The inequality works as an exclusive or: exactly one of the two sides is the bot from
    // /localTest.
    EXPECT_TRUE((p1 == "debug-enemy") != (p2 == "debug-enemy")) << p1 << " " << p2;
    EXPECT_GT(std::stoi(Arg(ends[0], "turnNum")), 0);

    // Neither the report key, the admin token nor the join secret reaches a log.
    for (const std::string& log : {battle->Output(), bots->Process().Output()}) {
        EXPECT_EQ(log.find(REPORT_KEY), std::string::npos);
        EXPECT_EQ(log.find(ADMIN_TOKEN), std::string::npos);
        EXPECT_EQ(log.find(JOIN_SECRET), std::string::npos);
    }
    // Both bots signed their joins with the right secret, so no refusal may appear in the log.
    EXPECT_EQ(battle->Output().find("not confirmed"), std::string::npos) << battle->Output();
}

// SIGTERM ends the bot service in order: its bots leave their matches and it exits 0.
TEST_F(MatchOverTcpTest, AStopSignalEndsTheBotServiceAndItsBotsCleanly)
{
    ASSERT_EQ(HttpGetResponse(bots->Url(std::string("/localTest?token=T3&secure_token=") + ADMIN_TOKEN)).status, 200);
    // The signal must not come before the bot's match exists, or there would be no match for it to
    // leave.
    ASSERT_TRUE(battle->WaitForLine("new instance"));
    ::kill(bots->Process().Pid(), SIGTERM);
    const auto status = bots->Process().WaitExit(std::chrono::seconds(15));
    ASSERT_TRUE(status) << bots->Process().Output();
    // WEXITSTATUS means something only after a normal exit. A process killed by the signal itself
    // fails on WIFEXITED.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << bots->Process().Output();
    // 15 is the number of SIGTERM.
    EXPECT_NE(bots->Process().Output().find("Bot service: stopped on signal 15"), std::string::npos);
    // The bot's connection is gone: the battle server hears it leave.
    EXPECT_TRUE(battle->WaitForLine("HandleClientDisconnected debug-enemy"));
}

TEST_F(MatchOverTcpTest, LoadTestMatchesOverTcpSignTheirJoinsAndPlayToTheirEnd)
{
    const std::string address = "127.0.0.1:" + std::to_string(battle->Port());
    // Made absolute, so that the path holds whatever directory the tool runs in.
    const std::string data = std::filesystem::absolute("Bundles").string();
    // Shared by the runs below, and declared before them so that the directory outlives each
    // process that uses it.
    const test::TempDir cache;
    // The same three games are run twice, first played and then with --passive and a short
    // timeout. Both runs must exit with 0.
    for (const bool passive : {false, true}) {
        std::vector<std::string> args{"--tcp", address, "--games", "3", "--data", data, "--cache-dir", cache.Path().string()};
        if (passive)
            args.insert(args.end(), {"--passive", "--spread", "1", "--timeout", "3"});
        ChildProcess tool(QEL_LOAD_TEST_EXE, args, cache.Path(), {{"QEL_JOIN_SECRET", JOIN_SECRET}});
        const auto status = tool.WaitExit(std::chrono::seconds(120));
        ASSERT_TRUE(status) << tool.Output();
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << tool.Output() << battle->Output();
        EXPECT_NE(tool.Output().find("failed=0 board_differences=0"), std::string::npos) << tool.Output();
        // The space after the number keeps "games=30" from matching.
        EXPECT_NE(tool.Output().find("games=3 "), std::string::npos) << tool.Output();
    }
    const auto requests = WaitFor([](const boost::json::array& all) { return Of(all, "match.end").size() >= 3; });
    // Two runs of three games but only three end reports: the passive games add none. The wait
    // stops at three or more, so this equality also catches any extra report that is in by then.
    EXPECT_EQ(Of(requests, "match.end").size(), 3u);
    // Must be checked before the next block, which puts this very text into the same log on
    // purpose.
    EXPECT_EQ(battle->Output().find("not confirmed"), std::string::npos) << battle->Output();

    // Without the secret every join is refused, and a host that does not resolve fails at once.
    {
        // No environment is passed, unlike in the runs above, so the tool has no join secret from
        // this test. The trailing underscore is there because "unsigned" is a keyword.
        ChildProcess unsigned_(QEL_LOAD_TEST_EXE,
                               {"--tcp", address, "--games", "1", "--timeout", "3", "--data", data, "--cache-dir",
                                cache.Path().string()},
                               cache.Path());
        const auto status = unsigned_.WaitExit(std::chrono::seconds(60));
        ASSERT_TRUE(status);
        // The refusal has to reach the caller as exit code 1, not just as a line in the server's
        // log.
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << unsigned_.Output();
        EXPECT_TRUE(battle->WaitForLine("not confirmed"));
    }
    const auto started = std::chrono::steady_clock::now();
    // Names under .invalid are reserved and never resolve, so the result does not depend on the
    // network.
    ChildProcess nowhere(QEL_LOAD_TEST_EXE, {"--tcp", "no-such-host.invalid:8052", "--data", data}, cache.Path());
    const auto status = nowhere.WaitExit(std::chrono::seconds(30));
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << nowhere.Output();
    EXPECT_NE(nowhere.Output().find("the address does not resolve"), std::string::npos) << nowhere.Output();
    // Tighter than the 30 s allowed for the exit: the tool has to give up on the address itself,
    // not run into some longer timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST_F(MatchOverTcpTest, AKilledMatchIsReportedAsFailed)
{
    const std::string auth = std::string("secure_token=") + ADMIN_TOKEN;
    // One bot joins and waits for an opponent that never comes; the admin ends the match.
    ASSERT_EQ(HttpGetResponse(bots->Url("/localTest?token=T2&" + auth)).status, 200);
    std::string page;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The bot joins some time after /localTest has answered, so the kill is asked for again until
    // the battle server knows match T2. The page starts empty, hence the check after the first
    // request.
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        page = HttpGetResponse("http://127.0.0.1:" + std::to_string(battle->AdminPort()) + "/killGame?token=T2&" + auth).body;
    } while (page.find("Game Not Found") != std::string::npos && std::chrono::steady_clock::now() < deadline);
    const auto requests = WaitFor([](const boost::json::array& all) { return !Of(all, "match.fail").empty(); },
                                  std::chrono::seconds(20));
    const auto fails = Of(requests, "match.fail");
    // Exactly one report: the repeated kill requests must not lead to more.
    ASSERT_EQ(fails.size(), 1u) << battle->Output();
    EXPECT_EQ(Names(Args(fails[0])),
              (std::vector<std::string>{"p1", "p2", "error", "token", "request_id", "http_key", "try_count"}));
    EXPECT_FALSE(Arg(fails[0], "error").empty());
    // The bot that joined first is p1. The second seat was never taken, so p2 is only checked to
    // be present by name.
    EXPECT_EQ(Arg(fails[0], "p1"), "debug-enemy");
    // A killed match is reported as failed instead of ended, not as both.
    EXPECT_TRUE(Of(requests, "match.end").empty());
}

} // namespace
} // namespace qel
