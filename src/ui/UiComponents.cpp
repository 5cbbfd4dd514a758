#include "ui/UiComponents.h"

#include "engine/prefabs/ComponentRegistry.h"
#include "ui/controls/Button.h"
#include "ui/controls/ButtonNotificationTutorialControl.h"
#include "ui/controls/IconCountItem_Canvas.h"
#include "ui/controls/RadioSelection.h"
#include "ui/controls/SwipeComponent.h"
#include "ui/controls/ToggleButton.h"
#include "ui/facade/FloatingText.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/input/CursorManager.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/windows/PopupWindowUI.h"
#include "ui/windows/SimpleWindow.h"
#include "ui/windows/WindowsUI.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingPopupUI.h"
#include "ui/restrictions/DestroyOnTapEnd.h"
#include "ui/restrictions/TapControllerRestrictions.h"
#include "ui/restrictions/UIAnimation.h"
#include "ui/taps/CanvasRaycaster.h"
#include "ui/taps/GenericTapListener.h"
#include "ui/taps/SwipeController.h"
#include "ui/taps/TapController.h"
#include "ui/taps/UIControlTapListener.h"

namespace qel {

void RegisterUiComponents(ComponentRegistry& registry)
{
    registry.Register<TapController>();
    registry.Register<GenericTapListener>();
    registry.Register<SwipeController>();
    registry.Register<CanvasRaycaster>();
    registry.Register<UIControlTapListener>();
    registry.Register<TapControllerRestrictions>();
    registry.Register<DestroyOnTapEnd>();
    registry.Register<UIAnimation>();
    registry.Register<CursorManager>();
    registry.Register<Button>();
    registry.Register<ButtonNotificationTutorialControl>();
    registry.Register<CheckBox>();
    registry.Register<RadioButton>();
    registry.Register<RadioSelection>();
    registry.Register<SwipeComponent>();
    registry.Register<IconCountItem_Canvas>();
    registry.Register<FloatingText>();
    registry.Register<UIGameInfo>();
    registry.Register<LoadingPopupUI>();
    registry.Register<WindowsUI>();
    registry.Register<SimpleWindow>();
    registry.Register<PopupWindowUI>();
    registry.Register<ConfirmPopup>();
}

} // namespace qel
