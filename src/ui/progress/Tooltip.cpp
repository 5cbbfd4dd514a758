/*
 * Opens a tooltip from a template on a click and places it once its text has a layout. The control
 * instantiates the copy, works out the anchor point and hands it over with the localized text. The
 * tooltip runs its layout on show, on enable and every frame, doing nothing while there are no
 * characters. Closing is left to the tap closer registered as the last step of opening, or to the
 * control being disabled.
 */
#include "ui/progress/Tooltip.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/text/ITextComponent.h"
#include "foundation/localization/LocalizationUtility.h"
#include "engine/views/ISpriteView.h"
#include "engine/text/ITextStyle.h"
#include "ui/facade/UIGameInfo.h"
#include "engine/text/IStyledText.h"
#include "engine/text/ITextLayout.h"
#include "engine/views/ISpriteColour.h"
#include "engine/views/ISpriteSize.h"
#include "ui/restrictions/TapControllerUtils.h"

namespace qel {

void TooltipUI::OnWake()
{
    if (SceneObject* b = _background.Get())
        b->SetActive(false);
    // Keeps the authored text colour, which Layout puts back after Show has made the text
    // transparent.
    if (SceneObject* t = _text.Get())
        if (auto* layout = t->Get<ITextLayout>())
            _color = layout->TextColour();
}

void TooltipUI::Show(glm::vec3 anchorPosition, AnchorEnum anchor, const std::string& text)
{
    if (SceneObject* t = _text.Get()) {
        if (auto* layout = t->Get<ITextLayout>())
            layout->ClearLayout();
        if (auto* component = t->Get<ITextComponent>())
            component->SetText(text);
        if (auto* style = t->Get<ITextStyle>())
            style->SetTextColour({0, 0, 0, 0});
    }
    _anchorPosition = anchorPosition;
    _anchor = anchor;
    Layout();
}

void TooltipUI::Layout()
{
    SceneObject* t = _text.Get();
    auto* layout = t ? t->Get<ITextLayout>() : nullptr;
    if (!layout || layout->CharacterCount() == 0)
        return;
    if (auto* style = t->Get<ITextStyle>())
        style->SetTextColour(_color);
    const Bounds bounds = layout->TextBounds();
    if (SceneObject* b = _background.Get()) {
        b->SetActive(true);
        if (auto* view = b->Get<ISpriteView>()) {
            const auto* size = b->Get<ISpriteSize>();
            view->SetDrawSize({size ? size->DrawSize().x : bounds.Size().x, bounds.Size().y});
        }
    }
    // Shifts the object so that the chosen point of the text meets the anchor position. For bounds
    // centred on the origin with that point at (0, -0.5), the difference is (0, 0.5) and the
    // object sits half a unit above the anchor position.
    GetTransform().SetPosition(_anchorPosition + (bounds.center - AnchorUtils::GetPoint(bounds, _anchor)));
}

void TooltipUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("text", _text);
    visitor.Field("background", _background);
}

std::string ComponentWithTooltip::Text() const
{
    std::string localized = LocalizationUtility::LocalizeKey(text);
    return _textProvider ? _textProvider(localized) : localized;
}

void ComponentWithTooltip::Show()
{
    if (_current)
        return;
    const UIGameInfo* info = UIGameInfo::current.Get();
    if (!info)
        return;
    SceneObject* copy = GetEngine().Instantiate(info->tooltipTemplate.path);
    if (!copy)
        return;
    auto* tooltip = copy->Get<TooltipUI>();
    if (!tooltip) {
        // Without this, a template lacking a TooltipUI would leave a stray copy in the scene with
        // nothing to close it.
        copy->Destroy();
        return;
    }
    glm::vec3 position = GetTransform().Position();
    if (const auto* collider = Get<BoxCollider2D>())
        position = AnchorUtils::GetPoint(collider->WorldBounds(), anchor);
    _current = tooltip;
    tooltip->Show(position, AnchorUtils::GetOpposite(anchor), Text());
    // Closing by destruction is what empties _current; a tooltip that was merely deactivated would
    // still satisfy the check at the top, and no further click could open one.
    TapControllerUtils::CloseOnEveryTap(*copy, true, false);
}

void ComponentWithTooltip::Hide()
{
    // The tap closer may have destroyed the tooltip already; the reference then yields null and
    // only the reset remains.
    if (TooltipUI* tooltip = _current.Get())
        tooltip->Owner().Destroy();
    _current.Reset();
}

void ComponentWithTooltip::OnWake()
{
    ClickEvent = [this] { Show(); };
}

void ComponentWithTooltip::VisitFields(FieldVisitor& visitor)
{
    GenericTapListener::VisitFields(visitor);
    visitor.Field("anchor", anchor);
    visitor.Field("text", text);
}

} // namespace qel
