/*
 * Puts the parts of a player's look on their scene objects: avatar picture, battleground half and
 * name. Each component gets its target through VisitFields, and Apply fills it, with the pictures
 * resolved from item ids by the installed look-ups. A missing target or look-up leaves the display
 * as it was.
 */
#include "battle/view/BattleCustomizationComponents.h"

#include "engine/core/ObjectLog.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "engine/views/ISpriteView.h"

namespace qel {
namespace {

void Show(const Ref<SceneObject>& object, const AssetPath& picture)
{
    if (object)
        if (auto* view = object->Get<ISpriteView>())
            view->ShowSprite(picture);
}

} // namespace

void AvatarCustomization::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("sprite", sprite);
}

void AvatarCustomization::Apply(const BattleCustomization& customization)
{
    // Calling an empty std::function throws, hence the test before the look-up.
    if (FindAvatarSprite)
        Show(sprite, FindAvatarSprite(customization.avatar));
}

void BattlegroundCustomization::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("sprite", sprite);
    visitor.Field("orientation", orientation);
}

void BattlegroundCustomization::Apply(const BattleCustomization& customization)
{
    if (!FindSkin)
        return;
    const std::optional<Skin> skin = FindSkin(customization.battlegroundSkin);
    // An unknown skin id keeps the picture already shown.
    if (!skin)
        return;
    switch (orientation) {
    case Orientation::Bottom:
        Show(sprite, skin->imageBattleBottom);
        break;
    case Orientation::Top:
        Show(sprite, skin->imageBattleTop);
        break;
    // The orientation is read from field data and may hold a number outside the enum; that is
    // logged and the picture stays.
    default:
        ObjectLog::Warning("Unknown orientation " + std::to_string(static_cast<int>(orientation)), this);
        break;
    }
}

void NameCustomization::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("nameLabel", nameLabel);
}

void NameCustomization::Apply(const BattleCustomization& customization)
{
    if (nameLabel)
        if (auto* text = nameLabel->GetInChildren<ITextComponent>(true))
            text->SetText(customization.name);
}

} // namespace qel
