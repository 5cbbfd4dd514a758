#pragma once

#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "ui/taps/GenericTapListener.h"

#include <boost/describe/enum.hpp>

#include <string>

#include <glm/vec2.hpp>

namespace qel {

class BoxCollider2D;
class ButtonNotificationTutorialControl;

// The push button of every screen: a background sprite per state, an optional icon and a
// label laid out by `iconTextMode`, a 2D box collider as its hit area and a notification badge.
// Setters store the value and set the redraw flag; the button redraws in its next frame (and in
// its first). It looks pressed (Down) only while the pointer holds it without dragging.
//
// A Disabled button has its collider off and no badge, and stays Disabled until its owner
// changes the state: tap events leave the state alone and its click runs nothing, also when it
// was disabled while held. After a click action it returns to Normal unless the action
// disabled it. The parts (background, label, badge, icon) are objects of the button's tree the
// button does not own; a missing part is skipped. Main thread only.
class Button : public GenericTapListener {
public:
    enum class ButtonStates : std::int32_t { Normal = 0, Down = 1, Disabled = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(ButtonStates, Normal, Down, Disabled)
    enum class IconTextModes : std::int32_t { Text = 0, Icon = 1, IconAndText = 2, IconAndTextVertical = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(IconTextModes, Text, Icon, IconAndText, IconAndTextVertical)

    static constexpr float ICON_MARGIN_LEFT = 0.1f;
    static constexpr float ICON_MARGIN_RIGHT = 0.1f;

    ButtonStates State() const { return state; }
    void SetState(ButtonStates value);
    IconTextModes IconTextMode() const { return iconTextMode; }
    void SetIconTextMode(IconTextModes value);
    bool ShowNotification() const { return showNotification; }
    void SetShowNotification(bool value);
    const AssetPath& Icon() const { return icon; }
    void SetIcon(AssetPath value);
    glm::vec2 IconSize() const { return iconSize; }
    void SetIconSize(glm::vec2 value);
    glm::vec2 Dimensions() const { return dimensions; }
    void SetDimensions(glm::vec2 value);
    void SetVerticalOffset(float value);
    void SetDisabledSprite(AssetPath value);

    // The label's text, read and written at once (empty without a label).
    std::string Text() const;
    void SetText(std::string value);

    void Click() override;
    void TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distanceFromStart) override;

    void VisitFields(FieldVisitor& visitor) override;

    // Authored fields (the template's values; code uses the setters above).
    glm::vec2 dimensions{3.6f, 1.2f};
    ButtonStates state = ButtonStates::Normal;
    bool showNotification = false;
    AssetPath icon;
    glm::vec2 iconSize{0.0f, 0.0f};
    IconTextModes iconTextMode = IconTextModes::Text;
    float verticalOffset = 0;
    float textHeight = 0.45f;
    Ref<SceneObject> background;         // carries an ISpriteView
    AssetPath normalSprite, downSprite, disabledSprite;
    Ref<SceneObject> text;               // carries an ITextComponent and an ITextArea
    Ref<BoxCollider2D> collider2d;
    Ref<SceneObject> notification;       // the badge
    Ref<SceneObject> iconSpriteRenderer; // carries an ISpriteView

protected:
    void OnWake() override;
    void OnFrame() override;

private:
    void Refresh();
    void MarkOutdated() { isOutdated = true; }

    Ref<ButtonNotificationTutorialControl> tutorialControl; // found when it wakes
    bool isOutdated = true;
};

} // namespace qel
