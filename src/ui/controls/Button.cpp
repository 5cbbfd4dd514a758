/*
 * Draws a push button from its stored fields and turns taps into its pressed look and its click.
 * Most setters only store a value and set the redraw flag; OnFrame then calls Refresh once,
 * however many values changed since the last frame. The label's text is the exception, as it goes
 * straight to the text component. Refresh lays out the background, collider, icon, label and badge
 * from the fields alone, so it can run again at any time.
 */
#include "ui/controls/Button.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "ui/controls/ButtonNotificationTutorialControl.h"
#include "engine/views/ISpriteView.h"
#include "engine/text/ITextArea.h"

namespace qel {

// The base class's fields come first, then the button's own. The quoted names are the keys of the
// authored values, so renaming one separates it from existing templates.
void Button::VisitFields(FieldVisitor& visitor)
{
    GenericTapListener::VisitFields(visitor);
    visitor.Field("dimensions", dimensions);
    visitor.Field("state", state);
    visitor.Field("showNotification", showNotification);
    visitor.Field("icon", icon);
    visitor.Field("iconSize", iconSize);
    visitor.Field("iconTextMode", iconTextMode);
    visitor.Field("verticalOffset", verticalOffset);
    visitor.Field("textHeight", textHeight);
    visitor.Field("background", background);
    visitor.Field("normalSprite", normalSprite);
    visitor.Field("downSprite", downSprite);
    visitor.Field("disabledSprite", disabledSprite);
    visitor.Field("text", text);
    visitor.Field("collider2d", collider2d);
    visitor.Field("notification", notification);
    visitor.Field("iconSpriteRenderer", iconSpriteRenderer);
}

void Button::SetState(ButtonStates value)
{
    state = value;
    MarkOutdated();
}

void Button::SetIconTextMode(IconTextModes value)
{
    iconTextMode = value;
    MarkOutdated();
}

void Button::SetShowNotification(bool value)
{
    showNotification = value;
    MarkOutdated();
}

void Button::SetIcon(AssetPath value)
{
    icon = std::move(value);
    MarkOutdated();
}

void Button::SetIconSize(glm::vec2 value)
{
    iconSize = value;
    MarkOutdated();
}

void Button::SetDimensions(glm::vec2 value)
{
    dimensions = value;
    MarkOutdated();
}

void Button::SetVerticalOffset(float value)
{
    verticalOffset = value;
    MarkOutdated();
}

void Button::SetDisabledSprite(AssetPath value)
{
    disabledSprite = std::move(value);
    MarkOutdated();
}

// Reads through to the label's text component, so no copy is kept in the button that could differ
// from what is shown.
std::string Button::Text() const
{
    const SceneObject* label = text.Get();
    const auto* textComponent = label ? label->Get<ITextComponent>() : nullptr;
    return textComponent ? textComponent->Text() : std::string();
}

void Button::SetText(std::string value)
{
    SceneObject* label = text.Get();
    if (auto* textComponent = label ? label->Get<ITextComponent>() : nullptr)
        textComponent->SetText(std::move(value));
}

void Button::OnWake()
{
    // Looked up once, on the button's own object. Without such a control the badge depends on the
    // flag and the state alone.
    tutorialControl = Owner().Get<ButtonNotificationTutorialControl>();
}

void Button::OnFrame()
{
    if (isOutdated)
        Refresh();
}

// The state is tested twice because the click action, run by the base class, may itself disable
// the button. Without the second test the return to Normal would undo that.
void Button::Click()
{
    if (state == ButtonStates::Disabled)
        return;
    GenericTapListener::Click();
    if (state != ButtonStates::Disabled)
        SetState(ButtonStates::Normal);
}

void Button::TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distanceFromStart)
{
    if (state == ButtonStates::Disabled) {
        // A disabled button still passes on the drag flag, but neither its look nor its click
        // reacts.
        RecordInDrag(inDrag);
        return;
    }
    GenericTapListener::TapEvent(e, inDrag, tapTime, distanceFromStart);
    if (state == ButtonStates::Disabled) // the click action of a long press disabled it
        return;
    // Down needs a Pressed event that would still end in a click; with any other event, or once
    // the click is lost, the button goes back to Normal.
    SetState(e == TapHandlerEvent::Pressed && WillTriggerClick() ? ButtonStates::Down : ButtonStates::Normal);
}

void Button::Refresh()
{
    // Cleared before the work, so a change made while redrawing marks the button again for the
    // next frame.
    isOutdated = false;
    const float width = dimensions.x;
    const float height = dimensions.y;
    const bool disabled = state == ButtonStates::Disabled;

    if (SceneObject* object = background.Get())
        if (auto* view = object->Get<ISpriteView>()) {
            view->SetDrawSize(dimensions);
            view->ShowSprite(disabled                          ? disabledSprite
                             : state == ButtonStates::Down ? downSprite
                                                             : normalSprite);
        }

    if (BoxCollider2D* collider = collider2d.Get()) {
        // While disabled the collider keeps its earlier size. Enabling the button goes through
        // SetState, which causes a redraw that applies the current dimensions.
        if (!disabled)
            collider->SetSize(dimensions);
        collider->SetEnabled(!disabled);
    }

    if (SceneObject* iconObject = iconSpriteRenderer.Get()) {
        if (iconTextMode == IconTextModes::Text) {
            iconObject->SetActive(false);
        } else {
            iconObject->SetActive(true);
            if (auto* view = iconObject->Get<ISpriteView>()) {
                view->ShowSprite(icon);
                view->SetDrawSize(iconSize);
            }
            // With an icon alone this is the final place: centred sideways and moved up by
            // verticalOffset. The two combined modes each change one coordinate.
            glm::vec3 position{0.0f, verticalOffset, 0.0f};
            // The icon's left edge sits one margin inside the button. For a width of 3.6 and an
            // icon 0.8 wide, x is 0.1 - 1.8 + 0.4 = -1.3, so the icon spans -1.7 to -0.9.
            if (iconTextMode == IconTextModes::IconAndText)
                position.x = ICON_MARGIN_LEFT - width / 2 + iconSize.x / 2;
            else if (iconTextMode == IconTextModes::IconAndTextVertical)
                position.y = verticalOffset + textHeight / 2;
            iconObject->GetTransform().SetLocalPosition(position);
        }
    }

    if (SceneObject* label = text.Get()) {
        auto* area = label->Get<ITextArea>();
        Transform& transform = label->GetTransform();
        switch (iconTextMode) {
        case IconTextModes::Text:
            label->SetActive(true);
            if (area)
                area->SetTextArea(dimensions);
            transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
            break;
        case IconTextModes::Icon:
            label->SetActive(false);
            break;
        case IconTextModes::IconAndText: {
            label->SetActive(true);
            // The label gets what is left after the icon, a margin on each side of it and the
            // right margin. With the same 3.6 and 0.8 that is 2.5, centred at x = 0.45, so it
            // spans -0.8 to 1.7 and ends 0.1 short of the right edge.
            const float areaWidth = width - iconSize.x - ICON_MARGIN_LEFT * 2 - ICON_MARGIN_RIGHT;
            if (area)
                area->SetTextArea({areaWidth, height});
            transform.SetLocalPosition(
                {iconSize.x + (areaWidth / 2 - width / 2) + ICON_MARGIN_LEFT * 2, 0.0f, 0.0f});
            break;
        }
        case IconTextModes::IconAndTextVertical:
            label->SetActive(true);
            if (area)
                area->SetTextArea({width, textHeight});
            // Icon and label form a stack centred on verticalOffset. With an icon 0.6 high, a
            // textHeight of 0.45 and no offset, the icon's centre is at 0.225 and the label's at
            // -0.3, and they meet at -0.075.
            transform.SetLocalPosition({0.0f, verticalOffset - iconSize.y / 2, 0.0f});
            break;
        }
    }

    if (SceneObject* badge = notification.Get()) {
        const ButtonNotificationTutorialControl* tutorial = tutorialControl.Get();
        // The tutorial control is asked only during a redraw, so a change in its answer shows at
        // the next one.
        badge->SetActive(showNotification && !disabled && (!tutorial || tutorial->NotificationAllow()));
        // The badge's origin lies 0.1 inside the top right corner: (1.7, 0.5) for a button of 3.6
        // by 1.2.
        badge->GetTransform().SetLocalPosition({width / 2 - 0.1f, height / 2 - 0.1f, 0.0f});
    }
}

} // namespace qel
