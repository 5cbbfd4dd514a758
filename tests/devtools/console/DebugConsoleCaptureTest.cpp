#include "devtools/console/DebugConsole.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

using LogType = EngineLog::LogType;

TEST(DebugConsoleCapture, WorkerThreadLinesArriveInOrderAfterEarlierOnes)
{
    Engine engine;
    DebugConsole& console = engine.CreateObject("Debug").Add<DebugConsole>();
    EngineLog::Log("main first");
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([w] {
            for (int i = 0; i < 200; ++i)
                EngineLog::LogWarning("w" + std::to_string(w) + " " + std::to_string(i));
        });
    for (auto& t : workers)
        t.join();
    EXPECT_TRUE(console.Messages().empty()); // not before the next frame
    engine.Step(1.0f / 60);
    ASSERT_EQ(console.Messages().size(), 801u);
    EXPECT_EQ(console.Messages().front().message, "main first");
    std::vector<int> next(4, 0);
    for (std::size_t i = 1; i < console.Messages().size(); ++i) {
        const std::string& m = console.Messages()[i].message;
        const int w = m[1] - '0';
        EXPECT_EQ(m, "w" + std::to_string(w) + " " + std::to_string(next[static_cast<std::size_t>(w)]++));
    }
}

TEST(DebugConsoleCapture, KeepsTheNewestMaxMessages)
{
    Engine engine;
    DebugConsole& console = engine.CreateObject("Debug").Add<DebugConsole>();
    for (std::size_t i = 0; i < DebugConsole::MaxMessagesCount + 5; ++i)
        EngineLog::Log(std::to_string(i));
    engine.Step(1.0f / 60);
    ASSERT_EQ(console.Messages().size(), DebugConsole::MaxMessagesCount);
    EXPECT_EQ(console.Messages().front().message, "5");
    console.Clear();
    EXPECT_TRUE(console.Messages().empty());
}

TEST(DebugConsoleFormat, LinesPrefixesAndStackTraces)
{
    // 2026-12-29 10:11:12.345 local time as ticks.
    const std::int64_t ticks = 621355968000000000LL + (1798539072LL * 10'000'000) + 3'450'000;
    const std::vector<DebugConsole::Message> messages{
        {ticks, "first\nsecond", "", LogType::Warning},
        {ticks, "", "A.B()\nC.D()", LogType::Exception},
        {ticks, "plain", "", LogType::Log},
    };
    const std::string stamp = DebugConsole::FormatTime(ticks);
    EXPECT_EQ(stamp.size(), 23u);
    EXPECT_EQ(stamp.substr(10), " 10:11:12.345");
    const std::string expected = "    " + stamp + " Wrn: first\n" + std::string(33, ' ') + "second\n" + "    " + stamp +
                                 " EXC: \n" + "        at A.B()\n" + "        at C.D()\n" + "    " + stamp + "    : plain\n";
    EXPECT_EQ(DebugConsole::Format(messages), expected);
    EXPECT_TRUE(messages[0].Equals({ticks + 99, "first\nsecond", "", LogType::Warning}));
    EXPECT_FALSE(messages[0].Equals({ticks, "first\nsecond", "", LogType::Error}));
}

} // namespace
} // namespace qel

#include "devtools/console/DebugConsoleRows.h"

namespace qel {
namespace {

TEST(DebugConsoleRowsTest, FoldsFiltersSearchesAndCuts)
{
    using M = DebugConsole::Message;
    const DebugConsoleRows::Filters all{true, true, true, true, true};
    auto counts = [](const std::vector<DebugConsoleRows::Row>& rows) {
        std::vector<std::size_t> out;
        for (const auto& r : rows)
            out.push_back(r.count);
        return out;
    };
    const std::deque<M> three{{1, "e", "", LogType::Error}, {2, "e", "", LogType::Error}, {3, "e", "", LogType::Error}};
    EXPECT_EQ(counts(DebugConsoleRows::Build(three, all, "")), (std::vector<std::size_t>{3}));

    const std::deque<M> split{{1, "e", "", LogType::Error}, {2, "x", "", LogType::Log}, {3, "e", "", LogType::Error}};
    EXPECT_EQ(counts(DebugConsoleRows::Build(split, all, "")), (std::vector<std::size_t>{1, 1, 1}));
    DebugConsoleRows::Filters noLog = all;
    noLog[static_cast<std::size_t>(LogType::Log)] = false;
    EXPECT_EQ(counts(DebugConsoleRows::Build(split, noLog, "")), (std::vector<std::size_t>{2}));

    const std::deque<M> traced{{1, "boom", "at Deep.Frame()", LogType::Exception}, {2, "other", "", LogType::Log}};
    const auto found = DebugConsoleRows::Build(traced, all, "Deep");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, 0u);
    EXPECT_TRUE(DebugConsoleRows::Build(traced, all, "deep").empty()); // case-sensitive

    const std::size_t prefix = DebugConsoleRows::Label({0, "", "", LogType::Log}).size();
    for (std::size_t total : {DebugConsoleRows::MaxLabelLength, DebugConsoleRows::MaxLabelLength + 1}) {
        const M long_{0, std::string(total - prefix, 'a'), "", LogType::Log};
        EXPECT_EQ(DebugConsoleRows::Label(long_).size(), DebugConsoleRows::MaxLabelLength) << total;
    }
    EXPECT_EQ(DebugConsoleRows::ClipboardText({0, "m", "s", LogType::Error}).substr(23), ": m\n\nStackTrace: s");
}

} // namespace
} // namespace qel
