/*
 * Reaches the overlay's label through `textObject`, looking up its ITextComponent on every call
 * instead of caching it.
 */
#include "ui/loading/LoadingPopupUI.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"

namespace qel {

std::string LoadingPopupUI::Text() const
{
    const SceneObject* o = textObject.Get();
    const ITextComponent* label = o ? o->Get<ITextComponent>() : nullptr;
    return label ? label->Text() : std::string();
}

// Without a text object or label the value is dropped, not kept for a label that appears later.
void LoadingPopupUI::SetText(std::string value)
{
    SceneObject* o = textObject.Get();
    if (ITextComponent* label = o ? o->Get<ITextComponent>() : nullptr)
        label->SetText(std::move(value));
}

void LoadingPopupUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("textObject", textObject);
}

} // namespace qel
