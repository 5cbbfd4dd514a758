/*
 * Copies the tile's data record into whichever scene objects the prefab has set, skipping a part
 * whose reference or component is absent.
 */
#include "app/menu/DeckWidgetUI.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "engine/views/ISpriteView.h"
#include "rules/cards/CardDescription.h"

namespace qel {

namespace {
void SetTextOf(SceneObject* object, const std::string& text)
{
    if (ITextComponent* label = object ? object->Get<ITextComponent>() : nullptr)
        label->SetText(text);
}
} // namespace

void DeckWidgetUI::Validate()
{
    SetTextOf(title.Get(), data().name);
    SetTextOf(averageManaCost.Get(), data().averageManaCost);
    if (ISpriteView* art = mainCard ? mainCard->Get<ISpriteView>() : nullptr) {
        const CardDescription* card = data().mainCard;
        // A deck without a main card passes an empty path instead of skipping the call, because
        // the carousel gives the same tile new data and the previous deck's art must not be kept.
        art->ShowSprite(card ? AssetPath{card->Illustration()} : AssetPath{});
    }
    if (SceneObject* badge = invalidBadge.Get())
        badge->SetActive(data().isInvalid);
}

void DeckWidgetUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("title", title);
    visitor.Field("mainCard", mainCard);
    visitor.Field("averageManaCost", averageManaCost);
    visitor.Field("invalidBadge", invalidBadge);
}

} // namespace qel
