#include "devtools/support/CrashFixture.h"
#include "devtools/support/LogRecorder.h"

#include "devtools/telemetry/DravnStat.h"
#include "foundation/core/Statistics.h"
#include "foundation/time/FakeClock.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class SecretsStayOutOfLogsTest : public ::testing::Test, protected CrashFixture {};

// The support credential, the session id and the collector key travel in requests only: every
// line of the Log facade, of the engine log and of the engine's object log is scanned for them
// after the telemetry link and the crash reporter ran through success and failure.
TEST_F(SecretsStayOutOfLogsTest, PlantedCredentialsReachNoLogLine)
{
    const std::string auth = "PLANTED-AUTH-4f9c";
    const std::string sid = "PLANTED-SID-0d1e";
    const std::string dsnSecret = "PLANTEDDSNSECRET77";
    LogRecorder log;
    LogCapture objectLog;

    FakeClock clock;
    FakeIdentity telemetryIdentity;
    telemetryIdentity.nid = 5;
    telemetryIdentity.supportAuth = auth;
    telemetryIdentity.sessionId = sid;
    identity->sessionId = sid;
    DravnStat link(clock, telemetryIdentity);
    Statistics::RegisterLogger(&link);
    const auto pump = [&] {
        link.TryToSend();
        FramesUntil([&] {
            link.TryToSend();
            return link.PostsInFlight() == 0;
        });
    };
    link.Init(collectors.Url("/collect"));
    Statistics::Send("AppStart");
    pump();
    link.Init("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/collect"); // a failing post
    clock.AdvanceSeconds(5);
    Statistics::Send("AppStatus", {"Active"});
    pump();
    Statistics::SendBig("TooBig", "x", std::vector<std::string>(12, "a"));
    Statistics::Dispose();

    SentryComponent& reporter = AddReporter(DsnFor(dsnSecret));
    Frame();
    collectors.SetStatus(500);
    EngineLog::LogException("E: reported", "Game.A () (at Assets/a.cs:1)");
    Settle(reporter);
    SentryComponent& unreachable = AddReporter("http://0123456789abcdef0123456789abcdef:" + dsnSecret +
                                               "@127.0.0.1:" + std::to_string(ClosedPort()) + "/7");
    EngineLog::LogException("E: unreachable", "");
    Settle(unreachable);
    AddReporter("http://:" + dsnSecret + "@127.0.0.1/7");  // refused: no public key
    AddReporter("http://key:" + dsnSecret + "@127.0.0.1/"); // refused: no project

    ASSERT_GE(collectors.Requests().size(), 3u);
    EXPECT_TRUE(log.Contains("error sending request to sentry: HTTP status 500"));
    std::vector<std::string> lines = log.Lines();
    for (const auto& line : objectLog.lines)
        lines.push_back(line.message + "\n" + line.context);
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines)
        for (const std::string& secret : {auth, sid, dsnSecret})
            EXPECT_EQ(line.find(secret), std::string::npos) << "logged: " << line;
}

} // namespace
} // namespace qel::test
