/*
 * Hands the component types of the UI layer to the registry, one call per type, so that templates
 * can name them. The function keeps no state and returns nothing; its whole effect is on the
 * registry the caller passes in. The calls pass no values to each other, and they stand in loose
 * groups: input first, then controls, layout, scrolling, sound, progress, text and windows. A new
 * UI component that templates are to name needs its own line here besides its header above.
 */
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
#include "ui/layout/LayoutBox.h"
#include "ui/layout/LayoutElement.h"
#include "ui/layout/LayoutRectTransform.h"
#include "ui/layout/LayoutSprite.h"
#include "ui/layout/LayoutZone.h"
#include "ui/layout/RatioBasedTopShift.h"
#include "ui/layout/ScreenAreaUI.h"
#include "ui/layout/SourceComponent.h"
#include "ui/lists/HeightProviders.h"
#include "ui/lists/QelLayoutBase.h"
#include "ui/lists/VerticalLayoutGroup.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/windows/PopupWindowUI.h"
#include "ui/windows/SimpleWindow.h"
#include "ui/windows/WindowsUI.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingPopupUI.h"
#include "ui/progress/ProgressBar.h"
#include "ui/progress/TextPanelUI.h"
#include "ui/progress/TextStyles.h"
#include "ui/progress/Tooltip.h"
#include "ui/restrictions/DestroyOnTapEnd.h"
#include "ui/scrolling/ScrollSupport.h"
#include "ui/sound/SoundBehaviour.h"
#include "ui/scrolling/VerticalScrollerBase.h"
#include "ui/scrolling/ViewportProvider.h"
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
    // Registered in its own right although Button derives from it, so a template can carry either
    // the plain listener or the full button.
    registry.Register<GenericTapListener>();
    registry.Register<SwipeController>();
    registry.Register<CanvasRaycaster>();
    registry.Register<UIControlTapListener>();
    registry.Register<TapControllerRestrictions>();
    registry.Register<DestroyOnTapEnd>();
    registry.Register<UIAnimation>();
    registry.Register<CursorManager>();
    registry.Register<Button>();
    // This line names the base control, whose answer is always yes. Button looks the control up on
    // its own object by this base type, so a derived control can take its place there.
    registry.Register<ButtonNotificationTutorialControl>();
    // CheckBox and RadioButton are the concrete toggles; their shared base ToggleButton has no
    // line of its own here.
    registry.Register<CheckBox>();
    registry.Register<RadioButton>();
    // A radio group in a template needs both types: each RadioButton searches its own object and
    // its parents for this one when it initializes.
    registry.Register<RadioSelection>();
    registry.Register<SwipeComponent>();
    registry.Register<IconCountItem_Canvas>();
    registry.Register<VirtualScreen>();
    registry.Register<LayoutElement>();
    registry.Register<LayoutRectTransform>();
    registry.Register<LayoutSprite>();
    registry.Register<LayoutBox>();
    registry.Register<LayoutZone>();
    registry.Register<RatioBasedTopShift>();
    registry.Register<ScreenAreaUI>();
    registry.Register<QelVLayout>();
    registry.Register<QelGridLayout>();
    registry.Register<CustomLayout>();
    registry.Register<ColliderVerticalLayoutSize>();
    registry.Register<VerticalLayoutGroup>();
    registry.Register<ViewportProvider>();
    registry.Register<ScrollSupport>();
    registry.Register<VerticalScroller>();
    registry.Register<SoundBehaviour>();
    registry.Register<MusicBehaviour>();
    registry.Register<ProgressBar>();
    registry.Register<LoadingProgressBar>();
    registry.Register<TextPanelUI>();
    registry.Register<TooltipUI>();
    registry.Register<ComponentWithTooltip>();
    registry.Register<TextStyleProvider>();
    registry.Register<TextPreferredHeight>();
    registry.Register<ColorShuffle>();
    // FloatingText::Launch rejects a template copy on which it finds no FloatingText, so that
    // template depends on this type being known.
    registry.Register<FloatingText>();
    registry.Register<UIGameInfo>();
    registry.Register<LoadingPopupUI>();
    registry.Register<WindowsUI>();
    registry.Register<SimpleWindow>();
    registry.Register<PopupWindowUI>();
    registry.Register<ConfirmPopup>();
}

} // namespace qel
