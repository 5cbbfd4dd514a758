#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Colour.h"
#include "engine/scene/Component.h"
#include "ui/lists/AnchorUtils.h"
#include "ui/taps/GenericTapListener.h"

#include <functional>
#include <string>

#include <glm/vec3.hpp>

namespace qel {

// The tooltip on the tooltip template: it stays invisible until its text has been laid out,
// then shows its background (height fitted to the text, width as authored) and puts the text's
// corner named by its anchor on the anchor position. Main thread only.
class TooltipUI final : public Component {
public:
    Ref<SceneObject> _text;       // carries ITextComponent, ITextStyle and ITextLayout
    Ref<SceneObject> _background; // carries an ISpriteView (and ISpriteSize)

    void Show(glm::vec3 anchorPosition, AnchorEnum anchor, const std::string& text);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnEnabled() override { Layout(); }
    void OnFrame() override { Layout(); }

private:
    void Layout();

    Colour _color;
    glm::vec3 _anchorPosition{0.0f};
    AnchorEnum _anchor = AnchorEnum::UNDEFINED;
};

// A tappable control that opens a tooltip (the game-info object's template) next to itself on
// a click; the next press anywhere closes it, as does disabling the control. At most one is
// open. Main thread only.
class ComponentWithTooltip : public GenericTapListener {
public:
    using TextProvider = std::function<std::string(const std::string&)>;

    AnchorEnum anchor = AnchorEnum::UNDEFINED;
    std::string text; // localization key

    // The localized text, passed through the text provider when one is installed.
    std::string Text() const;
    void Show();
    void Hide();
    void AssignTextProvider(TextProvider textProvider) { _textProvider = std::move(textProvider); }
    TooltipUI* Current() const { return _current.Get(); }

    // "anchor", "text" after the listener's.
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnDisabled() override { Hide(); }

private:
    Ref<TooltipUI> _current;
    TextProvider _textProvider;
};

} // namespace qel
