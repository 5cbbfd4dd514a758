/*
 * Finds the window on its own object at wake-up and points the click handlers of the two optional
 * listeners at HideWindow, which closes it through the facade.
 */
#include "ui/windows/PopupWindowUI.h"

#include "engine/core/ObjectLog.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "ui/taps/GenericTapListener.h"
#include "ui/windows/WindowsUI.h"

namespace qel {

void PopupWindowUI::OnWake()
{
    _window = Get<QelWindowManager::IWindow>();
    if (!_window) {
        ObjectLog::Warning("IWindow component was not found", this);
        // Without a window there is nothing to close, so the listeners stay unwired.
        return;
    }
    if (GenericTapListener* background = backgroundCollider.Get())
        background->ClickEvent = [this] { HideWindow(); };
    if (GenericTapListener* close = closeButton.Get())
        close->ClickEvent = [this] { HideWindow(); };
}

void PopupWindowUI::HideWindow()
{
    // Empty when no window was found or it is already gone.
    if (QelWindowManager::IWindow* window = _window.Get())
        WindowsUI::Hide(*window);
}

void PopupWindowUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("backgroundCollider", backgroundCollider);
    visitor.Field("closeButton", closeButton);
}

} // namespace qel
