/*
 * Shows a count beside an icon, redrawing the label in OnFrame only after the count was set.
 */
#include "ui/controls/IconCountItem_Canvas.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"

namespace qel {

void IconCountItem_Canvas::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("icon", icon);
    visitor.Field("text", text);
    visitor.Field("countPrefix", countPrefix);
    visitor.Field("count", count);
}

void IconCountItem_Canvas::SetCount(std::int32_t value)
{
    count = value;
    isOutdated = true;
}

void IconCountItem_Canvas::OnFrame()
{
    if (!isOutdated)
        return;
    // Cleared before the label is looked up, so an item without a label does not search again
    // every frame.
    isOutdated = false;
    SceneObject* label = text.Get();
    if (!label)
        return;
    if (count < 2) {
        label->SetActive(false);
        return;
    }
    // Needed when the count rises again, say from 1 to 3, since the label was hidden.
    label->SetActive(true);
    if (auto* textComponent = label->Get<ITextComponent>())
        textComponent->SetText(countPrefix + std::to_string(count));
}

} // namespace qel
