#pragma once

// The developer windows' immediate-mode GUI: one Dear ImGui context on the client's SDL renderer,
// drawn as the renderer's overlay (above everything, before the frame is presented). Pointer and
// typed text come from the engine's input, so the windows answer the same mouse and touches in a
// window and headless. It also serves the developer tools' window actions (IDebugWindows) while
// it lives. Made by the client after its host; main thread only; one at a time.

#include "devtools/debug/DebugComponent.h"

#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace qel {

class Engine;
class SdlRenderer;

class DebugGui final : public IDebugWindows {
public:
    DebugGui(Engine& engine, SdlRenderer& renderer, SDL_Window* window);
    ~DebugGui() override;
    DebugGui(const DebugGui&) = delete;
    DebugGui& operator=(const DebugGui&) = delete;

    void ShowMenu(SceneObject& host) override;
    void HideMenus(SceneObject& host) override;
    void TogglePingStats(SceneObject& host) override;
    void OpenInspector(SceneObject& host) override;
    void AddTools(SceneObject& host) override;

    // The system clipboard (SDL's); false when SDL refused it.
    static bool SetClipboard(const std::string& text);

private:
    void Draw(SDL_Renderer& renderer);

    Engine& _engine;
    SdlRenderer& _renderer;
    SDL_Window* _window; // the client's, or null headless
    bool _platformBackend = false;
    bool _touchDragging = false; // a finger moved since the last time none was down
};

} // namespace qel
