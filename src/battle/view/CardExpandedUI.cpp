/*
 * Shows a card enlarged, either in one reused overlay object or in a popup window, both named by
 * the current UIGameInfo. A small tile builds its own Card from a description and passes it on by
 * shared pointer: a click leads to the popup, a long press to the overlay. The widget receives the
 * card as its data, and Validate copies the card's values into the face and labels.
 */
#include "battle/view/CardExpandedUI.h"

#include "battle/view/CardView.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/sound/SoundBehaviour.h"
#include "ui/sound/SoundConfig.h"
#include "ui/windows/WindowsUI.h"

namespace qel {

namespace {

Ref<SceneObject> g_overlay; // made on first use; the scene owns it

// An empty reference, or an object with no text below it, is skipped, so a layout may leave a
// label out.
void SetText(const Ref<SceneObject>& object, const std::string& text)
{
    if (!object)
        return;
    if (ITextComponent* label = object->GetInChildren<ITextComponent>(true))
        label->SetText(text);
}

} // namespace

void CardExpandedWidget::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("cardView", cardView);
    visitor.Field("nameLabel", nameLabel);
    visitor.Field("descriptionLabel", descriptionLabel);
}

void CardExpandedWidget::OnEnabled()
{
    DirtyWindow::OnEnabled();
    if (auto config = SoundConfig::Current(GetEngine()))
        SoundBehaviour::PlayBattleSound(AssetPath{config->openCardWindow});
}

void CardExpandedWidget::Validate()
{
    const Card* card = data().get();
    // A null card, or one without a description, leaves the face and labels as they were.
    if (card == nullptr || card->Description() == nullptr)
        return;
    const CardDescription& description = *card->Description();
    if (cardView) {
        cardView->SetArt(&description);
        // For a spell an empty optional says that there is no such value, which is distinct from a
        // real 0 on any other card.
        cardView->SetAttack(card->IsSpell() ? std::nullopt : std::optional<int>(card->CurrentAttack()));
        cardView->SetHealth(card->IsSpell() ? std::nullopt : std::optional<int>(card->health));
        cardView->SetManaCost(card->ManaCost());
        cardView->SetStatus(CardView::StatusEnum::HasAbility, CardView::HasAbility(description));
    }
    SetText(nameLabel, description.CardName());
    SetText(descriptionLabel, card->FormatDescription());
}

namespace CardExpandedUI {

SceneObject* Overlay() { return g_overlay.Get(); }

void ShowOverlay(std::shared_ptr<const Card> card)
{
    UIGameInfo* info = UIGameInfo::current.Get();
    // UIGameInfo is needed only to create the overlay; one that is still alive is reused without
    // it and just gets the new card.
    if (!g_overlay) {
        if (info == nullptr || info->cardExpandedOverlay.Empty())
            return;
        g_overlay = info->GetEngine().Instantiate(info->cardExpandedOverlay.path);
    }
    if (!g_overlay)
        return;
    if (auto* widget = g_overlay->GetInChildren<CardExpandedWidget>(true))
        widget->SetData(std::move(card));
}

void HideOverlay()
{
    if (g_overlay)
        g_overlay->Destroy();
    // Cleared at once, so that the next ShowOverlay creates a new object instead of reusing the
    // one being destroyed.
    g_overlay = nullptr;
}

void ShowPopup(std::shared_ptr<const Card> card)
{
    UIGameInfo* info = UIGameInfo::current.Get();
    if (info == nullptr || info->cardExpandedPopup.Empty())
        return;
    // The any holds exactly std::shared_ptr<const Card>, the data type of CardExpandedWidget. Keep
    // the two the same, since std::any_cast matches the exact type.
    WindowsUI::ShowWindow(info->cardExpandedPopup, std::any(std::move(card)));
}

} // namespace CardExpandedUI

void CardExpandedOnLongTap::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("touchPriority", touchPriority);
    visitor.Field("longPressDuration", longPressDuration);
}

void CardExpandedOnLongTap::AttachCard(const CardDescription* description)
{
    // Each call makes a new Card. A widget still showing the previous one keeps it alive through
    // its own shared pointer.
    _card = description ? std::make_shared<const Card>(*description) : nullptr;
}

void CardExpandedOnLongTap::Click() { CardExpandedUI::ShowPopup(_card); }

void CardExpandedOnLongTap::TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3)
{
    // The time must exceed the limit: with the default 0.2, a press of 0.3 s qualifies. Further
    // matching events find the overlay alive and hand it the same card again.
    if (e == TapHandlerEvent::Pressed && !inDrag && tapTime > longPressDuration)
        CardExpandedUI::ShowOverlay(_card);
}

} // namespace qel
