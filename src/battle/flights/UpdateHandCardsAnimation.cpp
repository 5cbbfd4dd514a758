/*
 * Glides the cards of one hand, or of both, to their slots. Apply refreshes the views of the cards
 * it will move and starts a rule with smoothing time 0.1; GetFlyEntities then supplies the targets
 * anew on each update. The side is settled once in the constructor, so a later change of turn does
 * not switch hands.
 */
#include "battle/flights/UpdateHandCardsAnimation.h"

#include "battle/view/IBoardUI.h"
#include "battle/view/CardUI.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/Turn.h"
#include "rules/cards/Card.h"

namespace qel {

namespace {

CardSide CurrentSide()
{
    UI::IBoardUI* view = UI::BoardUI();
    const Board* board = view ? view->AttachedBoard() : nullptr;
    const Hero* current = board ? board->GetTurn().CurrentHero() : nullptr;
    return current ? current->Side() : CardSide::Any;
}

} // namespace

UpdateHandCardsAnimation::UpdateHandCardsAnimation(std::optional<CardSide> playerSide)
    : _side(playerSide ? *playerSide : CurrentSide())
{
}

void UpdateHandCardsAnimation::GetFlyEntities(std::vector<FlyToData>& result)
{
    std::vector<FlyToData> hands;
    if (_side == CardSide::Any) {
        PreparePlayerHandCard(CardSide::Player1, hands);
        PreparePlayerHandCard(CardSide::Player2, hands);
    } else {
        PreparePlayerHandCard(_side, hands);
    }
    // Filtered only after the slots are computed, so a card still on its way keeps its gap in the
    // layout. A card whose view is not a CardUI passes too.
    for (const FlyToData& unit : hands) {
        const auto* view = dynamic_cast<const CardUI*>(GameEntityUI::ViewOf(unit.card));
        if (view == nullptr || view->CardState() == CardUI::State::Hand)
            result.push_back(unit);
    }
}

void UpdateHandCardsAnimation::Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&)
{
    std::vector<FlyToData> units;
    GetFlyEntities(units);
    for (const FlyToData& unit : units)
        if (GameEntityUI* view = GameEntityUI::ViewOf(unit.card))
            view->Refresh(true, Widget::REFRESH_FLAG_ALL);
    StartFly(std::make_unique<Fly2RuleDefault>(0.1f, true));
}

} // namespace qel
