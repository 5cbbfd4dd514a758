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
