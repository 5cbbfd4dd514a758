/*
 * Joins the labels of all prices into one string and writes it to the text component on the label
 * object.
 */
#include "app/popups/MultipleCostUI.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "foundation/localization/LocalizationUtility.h"

namespace qel {

void MultipleCostUI::Validate()
{
    ITextComponent* text = label ? label->Get<ITextComponent>() : nullptr;
    if (!text || data().empty())
        return;
    const std::string separator = LocalizationUtility::LocalizeKey(SEPARATOR);
    std::string shown;
    for (const GameItemCount& price : data()) {
        // The separator goes in front of an entry once there is text before it, so the result
        // never starts with one; a price without a label adds no text.
        if (!shown.empty())
            shown += separator;
        shown += price.Label().value_or("");
    }
    text->SetText(shown);
}

void MultipleCostUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("label", label);
}

} // namespace qel
