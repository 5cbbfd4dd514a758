#include "devtools/crash/SentryEventBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;

TEST(SentryEventBuilderTest, MessageSplitsIntoTypeAndValue)
{
    struct Case {
        const char* message;
        const char* type;
        const char* value;
    };
    const Case cases[] = {
        {"NullReferenceException: Object reference not set", "NullReferenceException", "Object reference not set"},
        {"GameException: ERR: deck: empty", "GameException: ERR: deck", "empty"},
        {"Broken state: ", "Broken state: ", ""},
        {"no separator here", "no separator here", ""},
        {": value only", ": value only", ""},
        {"Type: value\nsecond line", "Type: value\nsecond line", ""},
    };
    for (const Case& c : cases) {
        const auto split = SentryEventBuilder::SplitMessage(c.message);
        EXPECT_EQ(split.type, c.type) << c.message;
        EXPECT_EQ(split.value, c.value) << c.message;
    }
}

TEST(SentryEventBuilderTest, StackLinesBecomeFramesWithTheirOrigin)
{
    const auto frames = SentryEventBuilder::ParseStackTrace(
        "Game.Deck.Check () (at Assets/Scripts/Deck.cs:12)\n"
        "\n"
        "VantorEngine.Object.Call () (at <0123abcd>:0)\r\n"
        "Game.Hidden () (at <unknown>:3)\n"
        "System.Threading.Run () (at <abc>:9)\n"
        "Lib.Outside () (at /usr/lib/lib.cs:4)\n"
        "not a frame at all\n"
        "Game.NoLine () (at Assets/x.cs:)\n"
        "Game.Inner (at x) (at Assets/y.cs:7)\n"
        "Game.Huge () (at Assets/z.cs:99999999999)");
    struct Expect {
        const char* function;
        const char* filename;
        int lineno;
        bool inApp;
    };
    const Expect expected[] = {
        {"Game.Deck.Check ()", "Assets/Scripts/Deck.cs", 12, true},
        {"VantorEngine.Object.Call ()", "", 0, false},
        {"Game.Hidden ()", "", 3, true},
        {"System.Threading.Run ()", "", 9, false},
        {"Lib.Outside ()", "/usr/lib/lib.cs", 4, false},
        {"Game.Inner (at x)", "Assets/y.cs", 7, true},
        {"Game.Huge ()", "Assets/z.cs", 0, true},
    };
    ASSERT_EQ(frames.size(), std::size(expected));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].function, expected[i].function);
        EXPECT_EQ(frames[i].filename, expected[i].filename) << expected[i].function;
        EXPECT_EQ(frames[i].lineno, expected[i].lineno) << expected[i].function;
        EXPECT_EQ(frames[i].in_app, expected[i].inApp) << expected[i].function;
        EXPECT_EQ(frames[i].module, "");
    }
}

TEST(SentryEventBuilderTest, CulpritNamesTheInnermostInAppFrame)
{
    const auto event = SentryEventBuilder::EventFromException(
        "GameException: broken",
        "Game.Raise () (at Assets/Raise.cs:3)\n"
        "VantorEngine.Dispatch () (at <x>:0)\n"
        "Game.Outer () (at Assets/Outer.cs:9)\n",
        {}, "id", "2026-01-02T03:04:05");
    const auto& frames = event.exception.values.at(0).stacktrace.frames;
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames.front().function, "Game.Outer ()") << "outermost first";
    EXPECT_EQ(event.culprit, "GameException at Assets/Raise.cs");
    EXPECT_THAT(event.fingerprint, ElementsAre("{{ default }}"));
    EXPECT_EQ(event.exception.values[0].type, "GameException");
    EXPECT_EQ(event.exception.values[0].value, "broken");
    EXPECT_EQ(event.message, "GameException: broken");
}

TEST(SentryEventBuilderTest, FramesWithoutFilesFingerprintByFunction)
{
    struct Case {
        const char* stack;
        std::vector<std::string> fingerprint;
        const char* culprit;
    };
    const Case cases[] = {
        {"Game.B () (at <x>:1)\nVantorEngine.A () (at <y>:2)\nGame.C () (at <z>:3)\n",
         {"Game.C ()", "Game.B ()"}, "E at Game.B ()"},
        {"System.B () (at <x>:1)\nVantorEngine.A () (at <y>:2)\n", {"VantorEngine.A ()", "System.B ()"}, ""},
        {"", {"{{ default }}"}, ""},
        {"Game.B () (at <x>:1)\nGame.F () (at Assets/f.cs:2)\n", {"{{ default }}"}, "E at Game.B ()"},
    };
    for (const Case& c : cases) {
        const auto event = SentryEventBuilder::EventFromException("E: x", c.stack, {}, "id", "t");
        EXPECT_EQ(event.fingerprint, c.fingerprint) << c.stack;
        EXPECT_EQ(event.culprit, c.culprit) << c.stack;
    }
}

} // namespace
} // namespace qel::test
