/*
 * Checks a logger that hands each message to one replaceable sink. Two filters are involved: a
 * minimum severity given together with the sink, and a level set separately that only Add obeys.
 * Sink and level belong to the whole program, so the tests put back an empty sink and level 0 when
 * they change them. One case swaps sinks while other threads are logging.
 */
#include "foundation/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qel {
namespace {

// Records every delivered message with its severity for the tests that use this fixture.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetLogMethod([this](std::string_view msg, Log::Severity severity) {
            // The text arrives as a view, which need not outlive the call, so it is copied into a
            // string.
            seen.emplace_back(std::string(msg), severity);
        });
    }
    void TearDown() override {
        // The sink captured this fixture and must be gone before the fixture is destroyed; the
        // level is reset so that it does not leak into the next test.
        Log::SetLogMethod({});
        Log::SetLogLevel(0);
    }
    std::vector<std::pair<std::string, Log::Severity>> seen;
};

TEST(LogDefault, DiscardsEverythingWithoutASink) {
    Log::SetLogMethod({});
    Log::Info("a");
    Log::Trace("b");
    Log::Warning("c");
    Log::Fatal("d");
    Log::Add("e", Log::Severity::Fatal);
    // Level 0 is the resting state to which the other tests return.
    EXPECT_EQ(Log::LogLevel(), 0);
}

TEST_F(LogTest, ShortcutsPassTheirFixedSeverity) {
    struct Case {
        void (*call)(std::string_view);
        Log::Severity expected;
    };
    // The names are one step off the severities: Info logs as Debug, and Trace logs as Info.
    const Case cases[] = {{&Log::Info, Log::Severity::Debug},
                          {&Log::Trace, Log::Severity::Info},
                          {&Log::Warning, Log::Severity::Warning},
                          {&Log::Fatal, Log::Severity::Fatal}};
    for (const auto& c : cases) {
        seen.clear();
        c.call("line1\r\nline2\n");
        ASSERT_EQ(seen.size(), 1u);
        // Line breaks pass through unchanged, and the text stays one message rather than one per
        // line.
        EXPECT_EQ(seen[0].first, "line1\r\nline2\n");
        EXPECT_EQ(seen[0].second, c.expected);
    }
}

TEST_F(LogTest, OnlyAddHonoursTheMinimumLevel) {
    // Level 2 lets Warning and Fatal through Add and drops Debug and Info. The two shortcuts still
    // arrive although their severities are Debug and Info.
    Log::SetLogLevel(2);
    Log::Add("debug", Log::Severity::Debug);
    Log::Add("info", Log::Severity::Info);
    Log::Add("warning", Log::Severity::Warning);
    Log::Add("fatal", Log::Severity::Fatal);
    Log::Info("shortcut");
    Log::Trace("shortcut2");
    std::vector<std::string> texts;
    for (const auto& s : seen)
        texts.push_back(s.first);
    EXPECT_EQ(texts, (std::vector<std::string>{"warning", "fatal", "shortcut", "shortcut2"}));
}

TEST_F(LogTest, ReplacingTheSinkRedirectsLaterMessages) {
    std::vector<std::string> other;
    Log::Info("first");
    Log::SetLogMethod([&](std::string_view msg, Log::Severity) { other.emplace_back(msg); });
    Log::Info("second");
    // The first sink keeps its single entry: a new sink takes the place of the old one and is not
    // added to it.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "first");
    EXPECT_EQ(other, std::vector<std::string>{"second"});
}

TEST(LogThreads, SinksMayBeReplacedWhileOtherThreadsLog) {
    std::atomic<int> delivered{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t)
        writers.emplace_back([&] {
            while (!stop.load())
                Log::Trace("busy");
        });
    // The index is never negative, so each delivery adds one; reading it makes every sink use its
    // own captured state while it is being replaced.
    for (int i = 0; i < 2000; ++i)
        Log::SetLogMethod([&delivered, i](std::string_view, Log::Severity) { delivered += i >= 0 ? 1 : 0; });
    stop = true;
    for (auto& w : writers)
        w.join();
    Log::SetLogMethod({});
    // The writers are joined and the sink is empty, so the counter can no longer move and one more
    // message must leave it as it is.
    const int before = delivered.load();
    Log::Trace("after");
    EXPECT_EQ(delivered.load(), before);
}

TEST(LogSinkMinimum, OnlyWhatTheSinkKeepsIsDeliveredAndReportedAsLogged) {
    struct Case {
        Log::Severity minimum;
        std::int32_t level;
        std::vector<std::string> delivered;  // of Info, Trace, Warning, Add(Debug), Add(Warning)
        bool debugLogged;
        bool warningLogged;
    };
    // In the third row the sink keeps Info and above and the level is 2. Info("info") has severity
    // Debug and is dropped by the sink, Trace passes as Info because shortcuts skip the level, and
    // Add delivers only the Warning.
    const Case cases[] = {
        {Log::Severity::Debug, 0, {"info", "trace", "warning", "add-debug", "add-warning"}, true, true},
        {Log::Severity::Warning, 0, {"warning", "add-warning"}, false, true},
        {Log::Severity::Info, 2, {"trace", "warning", "add-warning"}, false, true},
        {Log::Severity::Fatal, 0, {}, false, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        Log::SetLogMethod([&seen](std::string_view msg, Log::Severity) { seen.emplace_back(msg); }, c.minimum);
        Log::SetLogLevel(c.level);
        Log::Info("info");
        Log::Trace("trace");
        Log::Warning("warning");
        Log::Add("add-debug", Log::Severity::Debug);
        Log::Add("add-warning", Log::Severity::Warning);
        EXPECT_EQ(seen, c.delivered) << static_cast<int>(c.minimum);
        EXPECT_EQ(Log::IsLogged(Log::Severity::Debug), c.debugLogged) << static_cast<int>(c.minimum);
        EXPECT_EQ(Log::IsLogged(Log::Severity::Warning), c.warningLogged) << static_cast<int>(c.minimum);
        // The sink refers to seen, which ends with this pass of the loop, so it is removed here.
        Log::SetLogMethod({});
        Log::SetLogLevel(0);
    }
    // With no sink installed not even Fatal is kept, so a caller can skip building a message.
    EXPECT_FALSE(Log::Keeps(Log::Severity::Fatal));
    EXPECT_FALSE(Log::IsLogged(Log::Severity::Fatal));
}

} // namespace
} // namespace qel
