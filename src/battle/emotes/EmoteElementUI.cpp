/*
 * Puts the data's picture on the sprite view of the `image` object; if the object or its view is
 * absent, nothing is drawn.
 */
#include "battle/emotes/EmoteElementUI.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/views/ISpriteView.h"

namespace qel {

void EmoteElementUI::VisitFields(FieldVisitor& visitor) { visitor.Field("image", image); }

void EmoteElementUI::Validate()
{
    if (image)
        if (auto* view = image->Get<ISpriteView>())
            view->ShowSprite(data().image);
}

} // namespace qel
