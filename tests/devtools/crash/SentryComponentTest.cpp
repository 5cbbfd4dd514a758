#include "devtools/support/CrashFixture.h"
#include "devtools/support/LogRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

std::vector<std::string> Keys(const boost::json::value& object)
{
    std::vector<std::string> keys;
    for (const auto& entry : object.as_object())
        keys.emplace_back(entry.key());
    return keys;
}

class SentryComponentTest : public ::testing::Test, protected CrashFixture {};

TEST_F(SentryComponentTest, ExceptionOnAWorkerThreadIsPostedOnceWithHeaderAndRecordLayout)
{
    SentryComponent& reporter = AddReporter(DsnFor());
    Frame();
    EngineLog::LogWarning("deck list is stale");
    std::thread worker([] {
        try {
            throw std::runtime_error("deck broken");
        } catch (const std::exception& failure) {
            EngineLog::LogException(std::string("GameException: ") + failure.what(),
                                    "Game.Deck.Check () (at Assets/Scripts/Deck.cs:12)\n"
                                    "VantorEngine.Dispatch () (at <0000>:0)\n"
                                    "Game.Menu.Open () (at Assets/Scripts/Menu.cs:40)\n");
        }
    });
    worker.join();
    Settle(reporter);
    for (int i = 0; i < 5; ++i)
        Frame();

    const auto requests = collectors.Requests();
    ASSERT_EQ(requests.size(), 1u) << "one exception, one post";
    const auto& request = requests[0];
    EXPECT_EQ(Text(request.at("method")), "POST");
    EXPECT_EQ(Text(request.at("path")), "/api/7/store/");
    const std::string auth = Text(request.at("headers").at("X-Sentry-Auth"));
    EXPECT_THAT(auth, StartsWith("Sentry sentry_version=5,sentry_client=Vantor0.1,sentry_timestamp=20"));
    EXPECT_NE(auth.find(",sentry_key=0123456789abcdef0123456789abcdef,sentry_secret=topsecret"), std::string::npos) << auth;

    const auto event = boost::json::parse(Text(request.at("body")));
    EXPECT_THAT(Keys(event), ElementsAre("event_id", "timestamp", "message", "breadcrumbs", "level", "platform", "culprit",
                                         "release", "environment", "contexts", "user", "tags", "sdk", "fingerprint",
                                         "exception"));
    EXPECT_THAT(Keys(event.at("contexts")), ElementsAre("app", "gpu", "os", "device"));
    EXPECT_THAT(Keys(event.at("contexts").at("device")),
                ElementsAre("name", "family", "model", "model_id", "arch", "cpu_description", "battery_level",
                            "battery_status", "orientation", "simulator", "memory_size", "timezone", "device_type"));
    EXPECT_THAT(Keys(event.at("contexts").at("gpu")),
                ElementsAre("name", "id", "vendor_id", "vendor_name", "memory_size", "api_type",
                            "multi_threaded_rendering", "version", "npot_support"));
    EXPECT_THAT(Keys(event.at("tags")), ElementsAre("deviceUniqueIdentifier", "session", "dataVersion", "vantorVersion"));

    const std::string id = Text(event.at("event_id"));
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(Text(event.at("level")), "error");
    EXPECT_EQ(Text(event.at("culprit")), "GameException at Assets/Scripts/Deck.cs");
    EXPECT_EQ(Text(event.at("user").at("id")), "user-7");
    EXPECT_EQ(Text(event.at("tags").at("session")), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(Text(event.at("tags").at("deviceUniqueIdentifier")), "hashed-device-id");
    EXPECT_EQ(Text(event.at("contexts").at("device").at("model")), "") << "the placeholder model is left out";
    EXPECT_EQ(event.at("contexts").at("device").at("memory_size").to_number<std::int64_t>(), 2048LL * 1048576);
    EXPECT_EQ(event.at("contexts").at("device").at("battery_level").to_number<double>(), 50.0);
    EXPECT_EQ(Text(event.at("contexts").at("device").at("name")), "desk-1");
    EXPECT_EQ(Text(event.at("sdk").at("name")), "sentry.vantor.lite");
    const auto& exception = event.at("exception").at("values").at(0);
    EXPECT_EQ(Text(exception.at("type")), "GameException");
    EXPECT_EQ(Text(exception.at("value")), "deck broken");
    const auto& frames = exception.at("stacktrace").at("frames").as_array();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(Text(frames[0].at("function")), "Game.Menu.Open ()");
    EXPECT_THAT(Keys(frames[0]), ElementsAre("filename", "function", "module", "lineno", "in_app"));

    std::vector<std::string> crumbs;
    for (const auto& crumb : event.at("breadcrumbs").as_array())
        crumbs.push_back(Text(crumb.at("message")));
    EXPECT_NE(std::find(crumbs.begin(), crumbs.end(), "deck list is stale"), crumbs.end());
    EXPECT_EQ(std::find(crumbs.begin(), crumbs.end(), "GameException: deck broken"), crumbs.end())
        << "the exception's own line is no breadcrumb of it";
    EXPECT_THAT(Keys(event.at("breadcrumbs").at(0)), ElementsAre("timestamp", "message", "level"));
}

TEST_F(SentryComponentTest, AnExceptionAfterManyWarningsCarriesTheNewestHundred)
{
    SentryComponent& reporter = AddReporter(DsnFor());
    Frame();
    for (int i = 0; i < 150; ++i)
        EngineLog::LogWarning("warning " + std::to_string(i));
    EXPECT_LE(reporter.QueuedBreadcrumbs(), SentryComponent::MaxBreadcrumbs);
    EngineLog::LogException("E: x", "");
    Settle(reporter);
    const auto requests = collectors.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto crumbs = boost::json::parse(Text(requests[0].at("body"))).at("breadcrumbs").as_array();
    ASSERT_EQ(crumbs.size(), 100u);
    EXPECT_EQ(Text(crumbs.front().at("message")), "warning 50");
    EXPECT_EQ(Text(crumbs.front().at("level")), "warning");
    EXPECT_EQ(Text(crumbs.back().at("message")), "warning 149");
}

TEST_F(SentryComponentTest, AnyAnswerBut200IsAFailureWithItsWarning)
{
    LogRecorder log;
    SentryComponent& reporter = AddReporter(DsnFor());
    Frame();
    collectors.SetStatus(201);
    EngineLog::LogException("E: created", "");
    Settle(reporter);
    EXPECT_TRUE(log.Contains("error sending request to sentry: HTTP status 201"));
    EXPECT_EQ(collectors.Requests().size(), 1u) << "no retry";
}

TEST_F(SentryComponentTest, StopCapturingLetsQueuedExceptionsOutAndTakesNoNewOnes)
{
    SentryComponent& reporter = AddReporter(DsnFor());
    Frame();
    EngineLog::LogException("E: before the stop", "");
    reporter.StopCapturing();
    EngineLog::LogException("E: in the same frame", "");
    Settle(reporter);
    EXPECT_FALSE(reporter.IsCapturing());
    EngineLog::LogException("E: after the stop", "");
    Settle(reporter);
    Frame();
    std::vector<std::string> messages;
    for (const auto& request : collectors.Requests())
        messages.push_back(Text(boost::json::parse(Text(request.at("body"))).at("message")));
    EXPECT_THAT(messages, UnorderedElementsAre("E: before the stop", "E: in the same frame")) << "concurrent posts";
}

TEST_F(SentryComponentTest, EmptyAddressTurnsReportingOffAndAMalformedOneFailsTheWake)
{
    LogRecorder log;
    LogCapture engineLog;
    SentryComponent& off = AddReporter("");
    EXPECT_EQ(off.Client(), nullptr);
    EXPECT_FALSE(off.IsCapturing());
    EXPECT_TRUE(log.Contains("crash reporting is off"));

    SentryComponent& refused = AddReporter("http://127.0.0.1:" + std::to_string(collectors.Port()) + "/7");
    EXPECT_EQ(refused.Client(), nullptr);
    EXPECT_FALSE(refused.IsCapturing());
    bool reported = false;
    for (const auto& line : engineLog.lines)
        reported = reported || line.message.find("Invalid DSN: No public key provided.") != std::string::npos;
    EXPECT_TRUE(reported);

    EngineLog::LogException("E: unreported", "");
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(collectors.Requests().empty());
}

} // namespace
} // namespace qel::test
