#include "foundation/core/EngineLog.h"
#include "foundation/core/Log.h"
#include "foundation/core/Statistics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qel {
namespace {

class RecordingLogger : public Statistics::IStatLogger {
public:
    void Send(const std::string& data, const std::vector<std::string>& args) override {
        events.push_back(data + "(" + std::to_string(args.size()) + ")");
    }
    void SendBig(const std::string& eventName, const std::string& bigData, const std::vector<std::string>&) override {
        events.push_back(eventName + "[" + bigData + "]");
    }
    std::vector<std::string> events;
};

class FailingLogger : public Statistics::IStatLogger {
public:
    void Send(const std::string&, const std::vector<std::string>&) override { throw std::runtime_error("down"); }
    void SendBig(const std::string&, const std::string&, const std::vector<std::string>&) override {
        throw std::runtime_error("down big");
    }
};

class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statistics::Dispose();
        _engineToken = EngineLog::LogMessageReceivedThreaded().Subscribe(
            [this](std::string_view m, std::string_view, EngineLog::LogType) { engineLines.emplace_back(m); });
        Log::SetLogMethod([this](std::string_view m, Log::Severity s) {
            if (s == Log::Severity::Warning)
                warnings.emplace_back(m);
        });
    }
    void TearDown() override {
        EngineLog::LogMessageReceivedThreaded().Unsubscribe(_engineToken);
        Log::SetLogMethod({});
        Statistics::Dispose();
    }
    std::vector<std::string> engineLines;
    std::vector<std::string> warnings;

private:
    EventToken _engineToken = 0;
};

TEST_F(StatisticsTest, WritesTheEngineLineEvenWithoutLoggers) {
    Statistics::Send("X", {"a", "b"});
    Statistics::Send("Y");
    Statistics::SendBig("Fatal", "text");
    EXPECT_EQ(engineLines, (std::vector<std::string>{"Statistics.Send\n X: a,b", "Statistics.Send\n Y: ",
                                                     "Statistics.SendBig\n Fatal: text + "}));
}

TEST_F(StatisticsTest, AFailingLoggerDoesNotStopTheOthers) {
    FailingLogger failing;
    RecordingLogger first, last;
    Statistics::RegisterLogger(&first);
    Statistics::RegisterLogger(&failing);
    Statistics::RegisterLogger(&last);
    Statistics::Send("A", {"1"});
    Statistics::SendBig("B", "big");
    EXPECT_EQ(first.events, (std::vector<std::string>{"A(1)", "B[big]"}));
    EXPECT_EQ(last.events, (std::vector<std::string>{"A(1)", "B[big]"}));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Exception in Statistics.Send: std::runtime_error: down");
    EXPECT_EQ(warnings[1], "Exception in Statistics.Send: std::runtime_error: down big");
}

TEST_F(StatisticsTest, ALoggerRegisteredTwiceGetsEachEventOnceUntilDisposed) {
    RecordingLogger logger;
    Statistics::RegisterLogger(&logger);
    Statistics::RegisterLogger(&logger);
    Statistics::Send("A");
    Statistics::Dispose();
    Statistics::Send("B");
    Statistics::RegisterLogger(&logger);
    Statistics::Send("C");
    EXPECT_EQ(logger.events, (std::vector<std::string>{"A(0)", "C(0)"}));
}

} // namespace
} // namespace qel
