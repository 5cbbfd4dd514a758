/*
 * Turns the hand of the bound hero into positions on screen. A refresh reads the hero's hand list,
 * looks up the view of each card and moves it under this view, using the fan numbers that
 * VisitFields exposes by name.
 */
#include "battle/view/HandUI.h"

#include "battle/view/CardUI.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "rules/cards/HandCardList.h"

namespace qel {

Hero* HandUI::AttachedHero() const
{
    // Null when the bound entity is missing or not a Hero; the layout then does nothing.
    return EntityAs<Hero>(GameEntity());
}

void HandUI::UpdateCardPositions()
{
    const Hero* hero = AttachedHero();
    if (hero == nullptr)
        return;
    const auto& cards = hero->AttachedHand().Cards();
    const auto n = static_cast<std::int32_t>(cards.size());
    for (std::int32_t i = 0; i < n; ++i) {
        auto* view = dynamic_cast<CardUI*>(ViewOf(cards[static_cast<std::size_t>(i)].get()));
        if (view == nullptr)
            continue;
        view->GetTransform().SetParent(&GetTransform(), false);
        view->SetCardState(CardUI::State::Hand);
        // i and n count cards without a view too, so a skipped card leaves its slot empty.
        const CardSlot slot = GetCardPosition(i, n);
        view->SetLocalPosition(slot.position, glm::vec3(0.0f, 0.0f, slot.tilt), slot.scale);
        // Three cards get -3, -2 and -1: later cards have higher orders, and all stay below 0.
        view->SetSortOrder(i - n);
    }
}

void HandUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("RotationConstant", RotationConstant);
    visitor.Field("CardSpacingFromCenterConstant", CardSpacingFromCenterConstant);
    visitor.Field("CardVerticalOffsetConstant", CardVerticalOffsetConstant);
    visitor.Field("CardScaleConstant", CardScaleConstant);
}

} // namespace qel
