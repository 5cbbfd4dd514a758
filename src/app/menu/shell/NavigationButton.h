#pragma once

#include "app/menu/IMenuShell.h"
#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/scene/Component.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

#include <glm/vec2.hpp>

namespace qel {

class Button;
class TextStyleProvider;

// A button of the main menu's navigation panel: opens `linkToMode` through the player-action
// gate and marks itself while the shell shows that mode. The selected button is drawn with
// `selectedSprite` through the kit button's disabled look, so it cannot be pressed again; a
// button authored as Disabled never becomes selected. Needs a kit Button on its object. Main
// thread only.
class NavigationButton final : public Component {
public:
    enum class SelectorStates : std::int32_t { Default = 0, Selected = 1, Disabled = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(SelectorStates, Default, Selected, Disabled)

    SelectorStates SelectorState() const { return selectorState; }
    // Marks the button outdated only when the value changes.
    void SetSelectorState(SelectorStates value);

    void VisitFields(FieldVisitor& visitor) override;

    MenuMode linkToMode = MenuMode::None;
    SelectorStates selectorState = SelectorStates::Default;
    float tipHeight = 0.23f;
    float defaultOffset = 1.92f;
    float selectedOffset = 1.98f;
    glm::vec2 defaultIconSize{1.2f, 1.2f};
    glm::vec2 selectedIconSize{1.1f, 1.1f};
    Ref<SceneObject> selectedTip; // carries an ISpriteView
    AssetPath textDefaultStyle, textSelectedStyle;
    AssetPath selectedSprite, disabledSprite;
    Ref<TextStyleProvider> textStyleProvider;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void Refresh();

    Ref<Button> _button; // on the same object, found when it wakes
    bool _isOutdated = true;
};

} // namespace qel
