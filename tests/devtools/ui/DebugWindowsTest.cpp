/*
 * Checks the parts of the debug windows that need no drawn frame: the scale and scroll arithmetic,
 * the guard around a menu action, and copying the console to the clipboard. The first two call
 * static functions directly, while the copy runs components in an engine on SDL's dummy video
 * driver.
 */
#include "devtools/console/DebugConsole.h"
#include "devtools/debug/DebugActions.h"
#include "devtools/debug/DebugComponent.h"
#include "devtools/ui/console/DebugConsoleUI.h"
#include "devtools/ui/debug/DebugActionsUI.h"
#include "devtools/ui/debug/DebugUI.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/EngineLog.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace qel {
namespace {

TEST(DebugUIScale, DensityScaleRectAndTouchScroll)
{
    struct Case {
        float dpi;
        float scale;
    };
    // 100 dots per inch is scale 1. Zero, negative, NaN and infinite densities fall back to 1.
    for (const Case& c : {Case{100, 1}, Case{200, 2}, Case{0, 1}, Case{-50, 1},
                          Case{std::numeric_limits<float>::quiet_NaN(), 1},
                          Case{std::numeric_limits<float>::infinity(), 1}})
        EXPECT_FLOAT_EQ(DebugUI::Scale(c.dpi), c.scale) << c.dpi;
    const glm::vec4 unscaled = DebugUI::WindowRect({1080, 1920}, 1);
    EXPECT_EQ(unscaled, glm::vec4(10, 10, 1060, 1900));
    // The size is divided before the margins come off: 1080 / 2 - 20 = 520 and 1920 / 2 - 20 =
    // 940.
    const glm::vec4 doubled = DebugUI::WindowRect({1080, 1920}, 2);
    EXPECT_EQ(doubled, glm::vec4(10, 10, 520, 940));
    EXPECT_FLOAT_EQ(DebugUI::TouchScroll(30, 0.016f, 0, 2), 15); // zero touch time: raw movement
    EXPECT_FLOAT_EQ(DebugUI::TouchScroll(30, 0, 0.016f, 1), 30); // zero quotient: factor 1
    // The movement is multiplied by the first time over the second: 30 * 0.01 / 0.02 = 15.
    EXPECT_FLOAT_EQ(DebugUI::TouchScroll(30, 0.01f, 0.02f, 1), 15);
}

TEST(DebugMenuActions, AThrowingActionIsLoggedAndGoesNoFurther)
{
    std::vector<std::string> exceptions;
    const EventToken token = EngineLog::LogMessageReceivedThreaded().Subscribe(
        [&](std::string_view m, std::string_view, EngineLog::LogType t) {
            if (t == EngineLog::LogType::Exception)
                exceptions.emplace_back(m);
        });
    EXPECT_NO_THROW(DebugActionsUI::Run("Boom", [] { throw std::runtime_error("broken"); }));
    // An int is no std::exception, so this passes only if the guard catches other types too.
    EXPECT_NO_THROW(DebugActionsUI::Run("Odd", [] { throw 7; }));
    // The handler writes to a local vector, so it must be gone before the test returns.
    EngineLog::LogMessageReceivedThreaded().Unsubscribe(token);
    ASSERT_EQ(exceptions.size(), 2u);
    EXPECT_EQ(exceptions[0], "Debug action 'Boom' failed: broken");
}

TEST(DebugConsoleCopy, CopyConsoleReachesTheClipboardWithEveryKeptMessage)
{
    // Must be set before SDL_Init, which picks the driver.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block destroys the engine before SDL_Quit runs.
        Engine engine;
        SceneObject& host = engine.CreateObject("Debug");
        DebugConsole& console = host.Add<DebugConsole>();
        DebugConsoleActions& actions = host.Add<DebugConsoleActions>();
        EngineLog::Log("first line");
        EngineLog::LogError("second\nwith more");
        engine.Step(1.0f / 60);
        actions.CopyConsole();
        char* text = SDL_GetClipboardText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text), DebugConsole::Format(console.Messages()));
        EXPECT_NE(std::string(text).find("Err: second"), std::string::npos);
        // SDL hands the text over to the caller, who must free it with SDL_free.
        SDL_free(text);
    }
    SDL_Quit();
}

} // namespace
} // namespace qel
