/*
 * Pulls the local player's data into the scene widgets anew on each frame, so a change of name,
 * avatar or inventory shows without any notification. The avatar comes through a callback held in
 * a function-local static, shared by all instances. The card pool is cached per instance on first
 * use and sets both the bar's maximum and the cards that are looked up in the inventory. An
 * unbound widget is skipped.
 */
#include "app/menu/PlayerWidget.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "engine/text/LocalizeTextComponent.h"
#include "engine/views/ISpriteView.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/GameItemExtended.h"
#include "net/holder/Player.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/CardDescription.h"
#include "rules/presentation/IInventoryContext.h"
#include "ui/progress/ProgressBar.h"

namespace qel {

namespace {
std::function<const AvatarItem*()>& CurrentAvatar()
{
    static std::function<const AvatarItem*()> current;
    return current;
}

void SetTextOf(SceneObject* object, const std::string& text)
{
    if (ITextComponent* label = object ? object->Get<ITextComponent>() : nullptr)
        label->SetText(text);
}
} // namespace

void PlayerWidget::SetCurrentAvatar(std::function<const AvatarItem*()> current)
{
    CurrentAvatar() = std::move(current);
}

void PlayerWidget::OnFrame()
{
    SetTextOf(nameText.Get(), Player::MyData().GetNameOnly());
    if (ISpriteView* view = avatar ? avatar->Get<ISpriteView>() : nullptr) {
        // The callback is tested before it is called, so no callback and a callback returning null
        // both end in an empty sprite path.
        const AvatarItem* item = CurrentAvatar() ? CurrentAvatar()() : nullptr;
        view->ShowSprite(AssetPath{item ? item->SmallSprite() : std::string()});
    }
    if (!_playableCards)
        _playableCards = AvailableCards::GetPlayableDescriptions();
    const int pool = static_cast<int>(_playableCards->size());
    if (ProgressBar* bar = progressBar.Get())
        bar->SetMaximum(static_cast<float>(pool));
    SetTextOf(cardsPlayableText.Get(), "/" + std::to_string(pool));

    GameContext& context = GameContext::Instance();
    const IInventoryContext* inventory = context.Has<IInventoryContext>() ? context.Get<IInventoryContext>() : nullptr;
    int owned = 0;
    // Counts distinct cards, not copies: with counts 3, 0 and 1 for a pool of three, owned is 2.
    // Without an inventory service it stays 0.
    if (inventory)
        for (const CardDescription* card : *_playableCards)
            owned += card && inventory->GetCount(*card) > 0 ? 1 : 0;
    if (ProgressBar* bar = progressBar.Get())
        bar->SetValue(static_cast<float>(owned));
    if (LocalizeTextComponent* text = cardsAvailable.Get()) {
        const FormatArg args[] = {FormatArg(std::to_string(owned))};
        text->Format(args);
    }
}

void PlayerWidget::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("nameText", nameText);
    visitor.Field("avatar", avatar);
    visitor.Field("cardsAvailable", cardsAvailable);
    visitor.Field("cardsPlayableText", cardsPlayableText);
    visitor.Field("progressBar", progressBar);
}

} // namespace qel
