/*
 * Holds a window back until the menu is idle, then switches the menu mode, plays an opening
 * animation and shows the window, each of the first two only if asked for. TryProcess does nothing
 * until its conditions hold, and after that marks the event processed. OpenWindow may run later,
 * from the animation's callback, and OnWindowClose undoes the mode switch.
 */
#include "app/flow/ShowWindowDelayed.h"

#include "app/flow/GameController.h"
#include "engine/core/Engine.h"
#include "foundation/core/EngineLog.h"
#include "ui/restrictions/UIAnimation.h"
#include "ui/windows/WindowsUI.h"

#include <memory>
#include <utility>

namespace qel {

ShowWindowDelayed::ShowWindowDelayed(AssetPath windowTemplate, std::any data,
                                     std::optional<MenuMode> showInMode,
                                     std::optional<AssetPath> openAnimation, std::function<void()> onComplete)
    : _windowTemplate(std::move(windowTemplate)), _data(std::move(data)), _showInMode(showInMode),
      _openAnimation(std::move(openAnimation)), _onComplete(std::move(onComplete))
{
}

ShowWindowDelayed::~ShowWindowDelayed() = default;

void ShowWindowDelayed::TryProcess()
{
    IMenuShell* shell = IMenuShell::Current();
    const GameController* flow = GameController::Instance();
    // Returning here leaves the event unprocessed, with no state changed, so a later call can try
    // again.
    if (!shell || shell->Mode() == MenuMode::None || shell->InTransition() ||
        WindowsUI::HasOpenWindows() || !flow || flow->CurrentState() != GameController::State::MainMenu)
        return;

    if (_showInMode) {
        // Taken before SetMode, since afterwards the current screen would already be the new one.
        _goBackAction = shell->GetGoBackToCurrentScreenAction();
        shell->SetMode(*_showInMode);
        // The subscription keeps the event alive until the first close, after it left the queue.
        auto self = std::static_pointer_cast<ShowWindowDelayed>(shared_from_this());
        _windowClosed = WindowsUI::OnWindowClosed().Subscribe([self](IWindow& window) { self->OnWindowClose(window); });
    }

    MainGameEventQueueController* queue = MainGameEventQueueController::Current();
    std::shared_ptr<const Prefab> animation;
    // The engine comes from the queue, so without a queue the animation is skipped; a failed load
    // is logged, and in both cases the window still opens at once.
    if (_openAnimation && queue) {
        animation = queue->GetEngine().Prefabs().Load(_openAnimation->path);
        if (!animation)
            EngineLog::LogError("ShowWindowDelayed: no open animation " + _openAnimation->path);
    }
    if (animation) {
        auto self = std::static_pointer_cast<ShowWindowDelayed>(shared_from_this());
        UIAnimation::Show(queue->GetEngine(), *animation, [self] { self->OpenWindow(); });
    } else {
        OpenWindow();
    }

    // With an animation this may come before OpenWindow, so _onComplete must not count on Window()
    // being set.
    MarkProcessed();
    if (_onComplete)
        _onComplete();
}

void ShowWindowDelayed::OpenWindow()
{
    _window = WindowsUI::ShowWindow(_windowTemplate, _data);
}

void ShowWindowDelayed::OnWindowClose(IWindow& window)
{
    // Only the first close after the switch counts.
    WindowsUI::OnWindowClosed().Unsubscribe(std::exchange(_windowClosed, 0));
    // Until OpenWindow has run, _window is null and matches no closing window.
    if (&window == _window && _goBackAction)
        _goBackAction();
}

} // namespace qel
