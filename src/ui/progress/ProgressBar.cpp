/*
 * Draws a bar from a value and a maximum, and feeds such a bar from a running operation's
 * progress. The setters only store and mark the bar outdated; its next `OnFrame` redraws once,
 * however many setters ran. `LoadingProgressBar` polls its progress source every frame and pushes
 * the numbers through those setters.
 */
#include "ui/progress/ProgressBar.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "foundation/localization/CompositeFormat.h"
#include "foundation/time/Ticks.h"
#include "engine/views/ISpriteView.h"
#include "engine/text/ITextArea.h"

#include <algorithm>
#include <cmath>

namespace qel {

void ProgressBar::SetValue(float v)
{
    // Capped at the maximum in force now, so a new maximum has to be set before the value.
    value = std::min(v, maximum);
    isOutdated = true;
}

void ProgressBar::SetMaximum(float m)
{
    // Zero and negative maxima are ignored and the previous one stays, since both ratios divide by
    // it.
    if (m > 0)
        maximum = m;
    isOutdated = true;
}

void ProgressBar::SetTextMode(TextModes mode)
{
    textMode = mode;
    isOutdated = true;
}

void ProgressBar::SetDimensions(glm::vec2 d)
{
    dimensions = d;
    isOutdated = true;
}

std::string ProgressBar::LabelText() const
{
    switch (textMode) {
    case TextModes::Percent: {
        // Rounded down, so 299 of 300 reads "99%" and not "100%".
        const float percent = value / maximum * 100.0f;
        return Format("{0}%", SaturatedNarrow<std::int64_t>(static_cast<double>(std::floor(percent))));
    }
    case TextModes::Value: return Format("{0}/{1}", value, maximum);
    case TextModes::Custom: return Text;
    default: return {};
    }
}

float ProgressBar::FillRatio() const
{
    const float ratio = value / maximum;
    // A zero maximum can still arrive through the visited fields; the infinite or NaN ratio then
    // draws as an empty bar.
    return std::isfinite(ratio) ? std::clamp(ratio, 0.0f, 1.0f) : 0.0f;
}

void ProgressBar::OnFrame()
{
    if (isOutdated)
        Redraw();
}

void ProgressBar::Redraw()
{
    isOutdated = false;
    if (SceneObject* b = background.Get())
        if (auto* view = b->Get<ISpriteView>())
            view->SetDrawSize(dimensions);
    if (SceneObject* f = fill.Get()) {
        const float width = FillRatio() * dimensions.x;
        if (auto* view = f->Get<ISpriteView>())
            view->SetDrawSize({width, dimensions.y});
        // Shifts the shortened fill left by half the missing width to keep its left edge in place:
        // 50 of 200 wide gives x = -75, spanning -100 to -50.
        f->GetTransform().SetLocalPosition({-(dimensions.x - width) / 2, 0, 0});
    }
    SceneObject* label = text.Get();
    if (!label)
        return;
    if (textMode == TextModes::None) {
        label->SetActive(false);
        return;
    }
    // Undoes the deactivation above when the mode changes back from None.
    label->SetActive(true);
    if (auto* area = label->Get<ITextArea>())
        area->SetTextArea(dimensions);
    if (auto* t = label->Get<ITextComponent>())
        t->SetText(LabelText());
}

void ProgressBar::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("dimensions", dimensions);
    visitor.Field("textMode", textMode);
    visitor.Field("value", value);
    visitor.Field("maximum", maximum);
    visitor.Field("background", background);
    visitor.Field("fill", fill);
    visitor.Field("text", text);
}

void LoadingProgressBar::OnFrame()
{
    const AsyncOpResult::IProgressInfo* progress = Progress.get();
    if (!progress)
        return;
    if (SceneObject* name = progressName.Get())
        if (auto* t = name->Get<ITextComponent>())
            t->SetText(progress->GetProgressName());
    ProgressBar* bar = progressBar.Get();
    if (!bar)
        return;
    // Maximum first: with an old maximum of 1, a progress of 30 out of 100 would otherwise be
    // capped to 1.
    bar->SetMaximum(progress->GetMax());
    bar->SetValue(progress->GetCurrent());
    const std::string text = progress->GetProgressString();
    if (text.empty()) {
        bar->SetTextMode(ProgressBar::TextModes::Percent);
    } else {
        bar->SetTextMode(ProgressBar::TextModes::Custom);
        // Assigning `Text` does not mark the bar outdated; the `SetTextMode` call just before does
        // that.
        bar->Text = text;
    }
}

void LoadingProgressBar::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("progressBar", progressBar);
    visitor.Field("progressName", progressName);
}

} // namespace qel
