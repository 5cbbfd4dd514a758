#pragma once

#include "engine/core/Ref.h"
#include "ui/taps/TapTypes.h"
#include "ui/widgets/DirtyWindow.h"

#include <memory>

namespace qel {

class Card;
class CardDescription;
class CardView;
class SceneObject;

// The enlarged card: the card face at full size with the card's current attack, plain health
// and cost, its name and its description with its current ability values. The data is shared
// with whoever shows it (a board's card is owned by its board, which must outlive the widget;
// an off-board card made for a history tile is kept alive by the tile and the widget). Opening
// plays the "openCardWindow" sound. Main thread only.
class CardExpandedWidget final : public DirtyWindow<std::shared_ptr<const Card>> {
public:
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Validate() override;
    void OnEnabled() override;

private:
    Ref<CardView> cardView;
    Ref<SceneObject> nameLabel;
    Ref<SceneObject> descriptionLabel;
};

// The two ways to look at a card large: the overlay (one object, made from the game-info
// object's "cardExpandedOverlay" on first use and kept while it lives; not a window) and the
// popup window ("cardExpandedPopup"). Main thread only.
namespace CardExpandedUI {
inline constexpr float ShowOverlayAfterSeconds = 0.3f;
void ShowOverlay(std::shared_ptr<const Card> card);
void HideOverlay();
// The live overlay, or null.
SceneObject* Overlay();
void ShowPopup(std::shared_ptr<const Card> card);
} // namespace CardExpandedUI

// On a small card tile: a quick tap opens the enlarged card's popup, a press held longer than
// `longPressDuration` without a drag shows the overlay. Main thread only.
class CardExpandedOnLongTap final : public Component, public ITapListener {
public:
    // A new off-board card made from the description (none for none).
    void AttachCard(const CardDescription* description);
    const Card* AttachedCard() const { return _card.get(); }

    void Click() override;
    void TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distanceFromStart) override;
    double TouchPriority() const override { return touchPriority; }
    bool IgnoreTouch() const override { return false; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    double touchPriority = 1.0;
    double longPressDuration = 0.2;
    std::shared_ptr<const Card> _card;
};

} // namespace qel
