#pragma once

#include "app/flow/MainGameEventQueueController.h"
#include "app/menu/IMenuShell.h"
#include "engine/prefabs/AssetPath.h"
#include "foundation/core/Event.h"
#include "ui/windows/QelWindowManager.h"

#include <any>
#include <functional>
#include <optional>

namespace qel {

// A window held back until the main menu is idle: the shell shows a screen and is not sliding,
// no window is open and the flow is in the main menu. Then it switches the shell to its mode
// when it has one (and restores the screen of before when that window closes), plays its
// full-screen animation when it has one and opens the window when the animation completes (at
// once without one), marks itself processed and runs its completion (with an animation, when
// the animation has started). Queue it with MainGameEventQueueController::AddEvent; held by
// shared_ptr (by the queue, then by its animation and its window-close subscription until they
// are done). Main thread only.
class ShowWindowDelayed : public MainGameEventQueueController::Event {
public:
    using IWindow = QelWindowManager::IWindow;

    ShowWindowDelayed(AssetPath windowTemplate, std::any data, std::optional<MenuMode> showInMode = {},
                      std::optional<AssetPath> openAnimation = {}, std::function<void()> onComplete = {});
    ~ShowWindowDelayed() override;

    void TryProcess() override;

    // The opened window; null before (or while its animation plays).
    IWindow* Window() const { return _window; }

private:
    void OpenWindow();
    void OnWindowClose(IWindow& window);

    AssetPath _windowTemplate;
    std::any _data;
    std::optional<MenuMode> _showInMode;
    std::optional<AssetPath> _openAnimation;
    std::function<void()> _onComplete;
    IWindow* _window = nullptr;           // owned by the window stack
    std::function<void()> _goBackAction;  // set when a mode was switched
    EventToken _windowClosed = 0;
};

} // namespace qel
