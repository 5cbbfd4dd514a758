/*
 * Each frame the button's state is derived from the shell's mode, and the look is pushed to the
 * kit button only when that state has changed. Waking finds the kit button and places the tip,
 * starting wires the click, and OnFrame compares modes and then calls Refresh. A click only asks
 * the shell for a mode; the highlight follows once the shell reports that mode.
 */
#include "app/menu/shell/NavigationButton.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/views/ISpriteView.h"
#include "ui/controls/Button.h"
#include "ui/progress/TextStyles.h"

namespace qel {

void NavigationButton::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("linkToMode", linkToMode);
    visitor.Field("selectorState", selectorState);
    visitor.Field("tipHeight", tipHeight);
    visitor.Field("defaultOffset", defaultOffset);
    visitor.Field("selectedOffset", selectedOffset);
    visitor.Field("defaultIconSize", defaultIconSize);
    visitor.Field("selectedIconSize", selectedIconSize);
    visitor.Field("selectedTip", selectedTip);
    visitor.Field("textDefaultStyle", textDefaultStyle);
    visitor.Field("textSelectedStyle", textSelectedStyle);
    visitor.Field("selectedSprite", selectedSprite);
    visitor.Field("disabledSprite", disabledSprite);
    visitor.Field("textStyleProvider", textStyleProvider);
}

void NavigationButton::SetSelectorState(SelectorStates value)
{
    if (value == selectorState)
        return;
    selectorState = value;
    _isOutdated = true;
}

// The tip takes the button's width and its centre sits half the button's height above the origin:
// a button 2 high puts it at y = 1.
void NavigationButton::OnWake()
{
    _button = Ref<Button>(Owner().Get<Button>());
    if (Button* button = _button.Get(); button && selectedTip) {
        const glm::vec2 size = button->Dimensions();
        if (auto* sprite = selectedTip->Get<ISpriteView>())
            sprite->SetDrawSize({size.x, tipHeight});
        selectedTip->GetTransform().SetLocalPosition({0.0f, size.y * 0.5f, 0.0f});
    }
}

void NavigationButton::OnStart()
{
    if (Button* button = _button.Get()) {
        // The mode is copied into the handler, so changing linkToMode after the start alters the
        // highlight test but not where the click leads.
        const MenuMode mode = linkToMode;
        button->ClickEvent = [mode] { IMenuShell::SetScreenMode(mode); };
    }
}

void NavigationButton::OnFrame()
{
    // Disabled is skipped here, so the shell's mode cannot overwrite it. With no current shell the
    // button falls back to Default.
    if (selectorState != SelectorStates::Disabled) {
        const IMenuShell* shell = IMenuShell::Current();
        SetSelectorState(shell && shell->Mode() == linkToMode ? SelectorStates::Selected : SelectorStates::Default);
    }
    if (_isOutdated)
        Refresh();
}

void NavigationButton::Refresh()
{
    // Cleared before the button check: without a kit button nothing is retried until the state
    // changes again.
    _isOutdated = false;
    Button* button = _button.Get();
    if (!button)
        return;
    const bool selected = selectorState == SelectorStates::Selected;
    if (selectedTip)
        selectedTip->SetActive(selected);
    switch (selectorState) {
    case SelectorStates::Default:
        button->SetState(Button::ButtonStates::Normal);
        break;
    case SelectorStates::Selected:
        button->SetState(Button::ButtonStates::Disabled);
        button->SetDisabledSprite(selectedSprite);
        break;
    case SelectorStates::Disabled:
        button->SetState(Button::ButtonStates::Disabled);
        button->SetDisabledSprite(disabledSprite);
        break;
    }
    // Disabled shares the unselected text style, icon size and offset with Default; only the
    // sprite and button state differ.
    if (textStyleProvider)
        textStyleProvider->SetTextStyle(selected ? textSelectedStyle : textDefaultStyle);
    button->SetIconTextMode(selected ? Button::IconTextModes::IconAndTextVertical : Button::IconTextModes::Icon);
    button->SetIconSize(selected ? selectedIconSize : defaultIconSize);
    button->SetVerticalOffset(selected ? selectedOffset : defaultOffset);
}

} // namespace qel
