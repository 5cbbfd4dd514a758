/*
 * Places the cards of one table quarter on a grid and finds the quarter view for a position and
 * side. Both start from the rules' TableEntity: the card list comes from its board, and the view
 * from the entity's view link. A refresh runs PositionCards, which reads the list anew each time.
 */
#include "battle/view/TableQuarterUI.h"

#include "battle/view/CardUI.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/TableEntity.h"
#include "rules/cards/Card.h"

namespace qel {

std::vector<Card*> TableQuarterUI::GetCards() const
{
    const auto* quarter = EntityAs<TableEntity>(GameEntity());
    // An unbound view or a quarter without a board yields an empty list, so PositionCards then
    // moves nothing.
    if (quarter == nullptr || quarter->GetBoard() == nullptr)
        return {};
    return quarter->GetBoard()->GetTableCards(quarter->Location().Position, quarter->Location().Side, true, true);
}

TableQuarterUI* TableQuarterUI::GetFrom(CardPosition position, CardSide side)
{
    UI::IBoardUI* view = UI::BoardUI();
    Board* board = view ? view->AttachedBoard() : nullptr;
    if (board == nullptr)
        return nullptr;
    // A side other than Player1 or Player2 selects no hero and ends in null.
    Hero* hero = side == CardSide::Player1 ? board->Player1Hero() : side == CardSide::Player2 ? board->Player2Hero() : nullptr;
    if (hero == nullptr)
        return nullptr;
    const TableEntity* quarter = position == CardPosition::TableLeft    ? hero->TableLeft()
                                 : position == CardPosition::TableRight ? hero->TableRight()
                                                                        : nullptr;
    return dynamic_cast<TableQuarterUI*>(ViewOf(quarter));
}

void TableQuarterUI::PositionCards()
{
    const std::vector<Card*> cards = GetCards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        auto* view = dynamic_cast<CardUI*>(ViewOf(cards[i]));
        if (view == nullptr)
            continue;
        view->GetTransform().SetParent(&GetTransform(), false);
        // The slot follows the index in the card list, not a count of views found: if card 1 of
        // three has no view, card 2 still goes to slot 2.
        const CardSlot slot = GetCardPosition(static_cast<std::int32_t>(i));
        view->SetLocalPosition(slot.position, glm::vec3(0.0f, 0.0f, slot.tilt), slot.scale);
    }
}

void TableQuarterUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("firstCardPosition", firstCardPosition);
    visitor.Field("CardHorizontalSpacingConstant", CardHorizontalSpacingConstant);
    visitor.Field("CardVerticalSpacingConstant", CardVerticalSpacingConstant);
    visitor.Field("CardVerticalSpacingConstant2", CardVerticalSpacingConstant2);
    visitor.Field("CardScaleConstant", CardScaleConstant);
}

} // namespace qel
