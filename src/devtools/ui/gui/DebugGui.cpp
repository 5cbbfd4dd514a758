/*
 * Owns the ImGui context and runs one GUI pass each time the renderer calls its overlay: it feeds
 * in size, time, pointer and typed text from the engine, lets the open windows draw, and renders
 * the result through SDL. The constructor hooks the object into the renderer and into the static
 * pointers that the developer tools read, and the destructor takes these back before the context
 * goes. The window actions only add components to a host object or destroy them; the live lists
 * carry the windows to Draw.
 */
#include "devtools/ui/gui/DebugGui.h"

#include "devtools/ui/console/DebugConsoleUI.h"
#include "devtools/ui/console/PingStatsWindow.h"
#include "devtools/ui/debug/DebugActionsUI.h"
#include "devtools/ui/debug/DebugUI.h"
#include "devtools/ui/inspector/InspectorUI.h"
#include "devtools/ui/report/ScreenCaptureReport.h"
#include "engine/backends/IInputBackend.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/render/SdlRenderer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <cfloat>
#include <stdexcept>

namespace qel {

DebugGui::DebugGui(Engine& engine, SdlRenderer& renderer, SDL_Window* window)
    : _engine(engine), _renderer(renderer), _window(window)
{
    // ImGui's current context is global. Throwing before anything is set leaves the first
    // instance's context and hooks untouched, as no destructor runs for an object whose
    // constructor threw.
    if (ImGui::GetCurrentContext())
        throw std::logic_error("DebugGui: only one at a time");
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing written next to the game
    ImGui::StyleColorsDark();
    // Without a window the platform backend is never started, and _platformBackend stays false so
    // that Draw and the destructor skip it too. A failed density query leaves ScreenDpi as it was.
    if (_window) {
        _platformBackend = ImGui_ImplSDL2_InitForSDLRenderer(_window);
        float ddpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &ddpi, nullptr, nullptr) == 0)
            DebugUI::ScreenDpi = ddpi;
    }
    ImGui_ImplSDLRenderer_Init(&_renderer.Native());
    // The callback holds a bare this, so the destructor has to replace it before the object is
    // gone.
    _renderer.SetOverlay([this](SDL_Renderer& r) { Draw(r); });
    DebugComponent::Windows = this;
    ScreenCaptureReport::Renderer = &_renderer;
    InspectorUI::Renderer = &_renderer;
    Inspector::ComponentContent = &InspectorUI::RectTransformContent;
}

DebugGui::~DebugGui()
{
    if (ScreenCaptureReport::Renderer == &_renderer)
        ScreenCaptureReport::Renderer = nullptr;
    if (InspectorUI::Renderer == &_renderer)
        InspectorUI::Renderer = nullptr;
    Inspector::ComponentContent = {};
    if (DebugComponent::Windows == this)
        DebugComponent::Windows = nullptr;
    _renderer.SetOverlay({});
    // Both backends keep their state in the ImGui context, so they must shut down before
    // DestroyContext.
    ImGui_ImplSDLRenderer_Shutdown();
    if (_platformBackend)
        ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugGui::SetClipboard(const std::string& text)
{
    return SDL_SetClipboardText(text.c_str()) == 0;
}

void DebugGui::ShowMenu(SceneObject& host)
{
    // Windows of one type share an ImGui window name, so a second menu on the host would draw into
    // the same window as the first.
    if (!host.Get<DebugActionsUI>())
        host.Add<DebugActionsUI>();
}

void DebugGui::HideMenus(SceneObject& host)
{
    if (DebugActionsUI* menu = host.Get<DebugActionsUI>())
        menu->Destroy();
}

void DebugGui::TogglePingStats(SceneObject& host)
{
    if (PingStatsWindow* ping = host.Get<PingStatsWindow>())
        ping->Destroy();
    else
        host.Add<PingStatsWindow>();
}

void DebugGui::OpenInspector(SceneObject& host)
{
    host.Add<InspectorUI>().Entity = Inspector::Root(host.GetEngine());
}

void DebugGui::AddTools(SceneObject& host)
{
    host.Add<ScreenCaptureReport>();
    host.Add<DebugConsoleActions>();
}

void DebugGui::Draw(SDL_Renderer&)
{
    const glm::ivec2 size = _renderer.OutputSize();
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplSDLRenderer_NewFrame();
    if (_platformBackend)
        ImGui_ImplSDL2_NewFrame();
    // The SDL2 platform backend writes its own size, scale and time step in its NewFrame. These
    // values must therefore be set after it and before ImGui::NewFrame, which reads them.
    io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    const float dt = _engine.Time().UnscaledDeltaTime();
    // ImGui expects a positive time step, so a frame in which no time passed counts as 1/60
    // second.
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60;
    io.FontGlobalScale = DebugUI::Scale(DebugUI::ScreenDpi);

    // The engine's input, in frame pixels with y from the bottom.
    const IInputBackend& input = _engine.InputBackend();
    const InputVector2 mouse = input.mousePosition();
    // ImGui measures y from the top: on a frame 1080 pixels high, an engine y of 1000 becomes 80.
    io.MousePos = ImVec2(mouse.x, static_cast<float>(size.y) - mouse.y);
    // A finger that has moved scrolls the debug windows (DebugUI) and presses nothing: the
    // pointer is taken off every window until all fingers are up.
    if (input.touchCount() == 0)
        _touchDragging = false;
    else if (input.GetTouch(0).phase == TouchPhase::Moved)
        _touchDragging = true;
    // -FLT_MAX is ImGui's own mark for a mouse that is not there.
    if (_touchDragging)
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    io.MouseDown[0] = input.GetMouseButton(0);
    const std::string_view typed = input.inputString();
    // A string_view need not end in a zero byte, which the ImGui call relies on; the copy supplies
    // one.
    if (!typed.empty())
        io.AddInputCharactersUTF8(std::string(typed).c_str());

    ImGui::NewFrame();
    // Copied: a window may close (and leave the list) while drawing.
    const std::vector<DebugUI*> windows = DebugUI::Live();
    for (DebugUI* w : windows)
        w->Draw(glm::vec2(size));
    for (PingStatsWindow* p : PingStatsWindow::Live())
        p->Draw();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

} // namespace qel
