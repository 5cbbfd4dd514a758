/*
 * Shows a running search timer and keeps the cancel button in step with the match flow. Enabling
 * the popup stores the start time, and each frame redraws the difference from the engine clock.
 * The flow is looked up in the registry on each use and not kept, so the popup holds no pointer
 * that could go stale.
 */
#include "app/popups/OpponentSearchPopupUI.h"

#include "app/flow/IFindMatchControl.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "foundation/core/GameContext.h"
#include "ui/controls/Button.h"

#include <cmath>
#include <cstdio>

namespace qel {

namespace {
IFindMatchControl* Search()
{
    GameContext& context = GameContext::Instance();
    return context.Has<IFindMatchControl>() ? context.Get<IFindMatchControl>() : nullptr;
}
} // namespace

std::string OpponentSearchPopupUI::FormatElapsed(double seconds)
{
    // Traced for 3725.9: floored to 3725, which is 62 minutes and 5 seconds; 62 % 60 gives 2, so
    // the text is "02:05".
    const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>((whole / 60) % 60), static_cast<int>(whole % 60));
    return text;
}

void OpponentSearchPopupUI::OnWake()
{
    if (Button* cancel = ButtonCancel.Get())
        cancel->ClickEvent = [] {
            if (IFindMatchControl* search = Search())
                search->CancelFindMatch();
        };
    Owner().SetActive(false);
}

void OpponentSearchPopupUI::OnEnabled()
{
    // Taken anew each time the popup is enabled, so a second search counts from zero; the redraw
    // right after replaces the old time before the next frame.
    _startTime = GetEngine().Time().Time();
    Redraw();
}

void OpponentSearchPopupUI::OnFrame()
{
    Redraw();
}

void OpponentSearchPopupUI::Redraw()
{
    if (_startTime >= 0)
        if (ITextComponent* text = TimeText ? TimeText->Get<ITextComponent>() : nullptr)
            text->SetText(FormatElapsed(GetEngine().Time().Time() - _startTime));
    if (Button* cancel = ButtonCancel.Get()) {
        // Switched only when it changes, so a held button keeps looking pressed.
        const IFindMatchControl* search = Search();
        const bool enabled = search && search->CanCancelMM();
        // The two sides are equal exactly when the button is in the wrong state: it should be
        // enabled but is Disabled, or the reverse.
        if (enabled == (cancel->State() == Button::ButtonStates::Disabled))
            cancel->SetState(enabled ? Button::ButtonStates::Normal : Button::ButtonStates::Disabled);
    }
}

void OpponentSearchPopupUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("ButtonCancel", ButtonCancel);
    visitor.Field("TimeText", TimeText);
}

} // namespace qel
