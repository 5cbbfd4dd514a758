#include "devtools/console/DebugConsole.h"
#include "devtools/debug/DebugActions.h"
#include "devtools/ui/console/DebugConsoleUI.h"
#include "devtools/ui/debug/DebugActionsUI.h"
#include "devtools/ui/gui/DebugGui.h"
#include "engine/scene/SceneObject.h"
#include "engine_sdl/support/SdlTestScene.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/InGameMessagingCenter.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace qel {
namespace {

// Adds two entries to the menu on every request.
class Contributor final : public DebugActions::Component {
public:
    void GetActions(DebugActions& actions) override
    {
        actions.Add("Tests", "First Entry", [this] { ++first; });
        actions.Add("Tests", "Second Entry", [this] { ++second; });
    }
    int first = 0;
    int second = 0;
};

// The debug windows drawn by the real GUI over an offscreen frame, driven by SDL mouse events.
class DebugWindowsOnScreen : public test::SdlTestScene {
protected:
    void SetUp() override
    {
        auto context = std::make_unique<GameContext>();
        context->Add<IMessagingCenter>(std::make_shared<InGameMessagingCenter>());
        GameContext::SetInstance(std::move(context));
        Open({540, 960}, 100);
        gui = std::make_unique<DebugGui>(*engine, *platform.renderer, nullptr);
    }
    void TearDown() override
    {
        gui.reset();
        engine.reset();
        GameContext::SetInstance(nullptr);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine->Step(1.0f / 60);
            engine->Render();
        }
    }
    // One mouse event (window pixels, y from the top), then `frames` frames.
    void Mouse(Uint32 type, int x, int y, int frames)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
        Frames(frames);
    }
    // The first height, going down the column x from `fromY`, where the pointer is over an item.
    std::optional<int> FirstItemBelow(int x, int fromY)
    {
        for (int y = fromY; y < 900; y += 3) {
            Mouse(SDL_MOUSEMOTION, x, y, 1);
            if (ImGui::IsAnyItemHovered())
                return y;
        }
        return std::nullopt;
    }
    // Written to <build>/screenshots/devtools/ for a person to look at; kept for the probes.
    void ShootAs(const std::string& name)
    {
        ASSERT_TRUE(SaveScreenshot(*engine, *platform.renderer, std::filesystem::path("screenshots") / "devtools" / (name + ".png")));
        frame = platform.renderer->Capture();
        ASSERT_TRUE(frame);
    }
    test::Rgba AtTop(int x, int y) const { return AtScreen(x, 960 - 1 - y); }

    std::unique_ptr<DebugGui> gui;
};

// A press released on the next frame is a click, as one held for several frames is. The table
// is collected anew every pass, so its entries' addresses change whenever the allocator does not
// hand back the same blocks (as under the address sanitizer, which keeps freed blocks aside).
TEST_F(DebugWindowsOnScreen, AMenuButtonPressedForOneFrameRunsItsAction)
{
    SceneObject& host = engine->CreateObject("DebugTools");
    Contributor& contributor = host.Add<Contributor>();
    Frames(1);
    gui->ShowMenu(host);
    Frames(2);
    const std::optional<int> first = FirstItemBelow(270, 20);
    ASSERT_TRUE(first) << "no button under the middle of the menu";
    const int y = *first + 4;
    for (const int hold : {1, 3}) {
        Mouse(SDL_MOUSEBUTTONDOWN, 270, y, hold);
        Mouse(SDL_MOUSEBUTTONUP, 270, y, 1);
    }
    EXPECT_EQ(contributor.first, 2) << "a press held one frame and one held three each run the entry";
    EXPECT_EQ(contributor.second, 0);
    ShootAs("debug-menu");
}

// With the pointer still over a filter that was just switched off (a finger's last place stays
// the pointer's), the filter looks unlike a switched-on one.
TEST_F(DebugWindowsOnScreen, AConsoleFilterShowsItsStateUnderThePointer)
{
    SceneObject& host = engine->CreateObject("DebugTools");
    host.Add<DebugConsole>();
    EngineLog::Log("an ordinary line");
    EngineLog::LogWarning("a warning line");
    Frames(1);
    host.Add<DebugConsoleUI>();
    Frames(2);
    ImGuiWindow* window = ImGui::FindWindowByName("Console");
    ASSERT_NE(window, nullptr);
    // The filter row is the second row: "Log" first, "Warning" next to it.
    const ImGuiStyle& style = ImGui::GetStyle();
    const int left = static_cast<int>(window->DC.CursorStartPos.x) + 3;
    const int y = static_cast<int>(window->DC.CursorStartPos.y + ImGui::GetFrameHeight() * 1.5f + style.ItemSpacing.y);
    Mouse(SDL_MOUSEMOTION, left, y, 1);
    ASSERT_TRUE(ImGui::IsAnyItemHovered()) << "the Log filter is at " << left << "," << y;
    const int warningX = left + static_cast<int>(ImGui::CalcTextSize("Log").x + style.FramePadding.x * 2 + style.ItemSpacing.x);
    Mouse(SDL_MOUSEBUTTONDOWN, left, y, 1);
    Mouse(SDL_MOUSEBUTTONUP, left, y, 2);
    ShootAs("debug-console-log-filter-off");
    const test::Rgba off = AtTop(left, y);
    const test::Rgba on = AtTop(warningX, y);
    const int difference = std::abs(off.r - on.r) + std::abs(off.g - on.g) + std::abs(off.b - on.b);
    EXPECT_GT(difference, 150) << "off (" << off.r << "," << off.g << "," << off.b << ") against on (" << on.r << ","
                               << on.g << "," << on.b << ")";
    // Switched on again, it looks like the others.
    Mouse(SDL_MOUSEBUTTONDOWN, left, y, 1);
    Mouse(SDL_MOUSEBUTTONUP, left, y, 2);
    ShootAs("debug-console-filters-on");
    EXPECT_TRUE(test::Near(AtTop(left, y), AtTop(warningX, y), 12));
}

} // namespace
} // namespace qel
