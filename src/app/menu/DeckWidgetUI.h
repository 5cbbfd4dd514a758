#pragma once

#include "engine/core/Ref.h"
#include "ui/widgets/DirtyWidget.h"

#include <string>

namespace qel {

class CardDescription;
class SceneObject;

// The value record of one deck tile.
struct DeckWidgetData {
    std::string name;
    const CardDescription* mainCard = nullptr; // the catalogue's; none for an empty deck
    std::string averageManaCost;               // "F1" text, "?" for an empty deck
    bool isInvalid = false;
};

// One deck tile: its name, the art of its main card, its average mana cost and a badge when the
// deck is not valid. The tile of the deck carousel and of the deck list; each part is drawn only
// when its reference is set. Main thread only.
class DeckWidgetUI final : public DirtyWidget<DeckWidgetData> {
public:
    using Data = DeckWidgetData;

    void VisitFields(FieldVisitor& visitor) override;

    Ref<SceneObject> title;           // carries an ITextComponent
    Ref<SceneObject> mainCard;        // carries an ISpriteView showing the card's illustration
    Ref<SceneObject> averageManaCost; // carries an ITextComponent
    Ref<SceneObject> invalidBadge;

protected:
    void Validate() override;
};

} // namespace qel
