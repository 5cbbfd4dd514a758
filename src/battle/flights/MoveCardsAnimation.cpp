/*
 * Gathers the slot targets of all four table quarters into one fixed list and flies the cards
 * there together. The derived kinds differ only in the refresh and sound choices. Since the list
 * is filled once in Apply, later changes to the quarters do not move the targets of a running
 * flight.
 */
#include "battle/flights/MoveCardsAnimation.h"

#include "battle/animation/AnimUtils.h"
#include "battle/view/TableQuarterUI.h"
#include "rules/cards/Card.h"
#include "ui/sound/SoundConfig.h"

namespace qel {

void MoveCardsAnimation::FillFromPositionAndSide(CardPosition cardPosition, CardSide side,
                                                 std::vector<FlyToData>& result)
{
    if (TableQuarterUI* quarter = TableQuarterUI::GetFrom(cardPosition, side))
        PrepareForTableQuarter(*quarter, result);
}

void MoveCardsAnimation::Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&)
{
    // Filling appends, so a repeated Apply would otherwise keep the old targets as well.
    _units.clear();
    FillFromPositionAndSide(CardPosition::TableLeft, CardSide::Player1, _units);
    FillFromPositionAndSide(CardPosition::TableRight, CardSide::Player1, _units);
    FillFromPositionAndSide(CardPosition::TableLeft, CardSide::Player2, _units);
    FillFromPositionAndSide(CardPosition::TableRight, CardSide::Player2, _units);
    StartFly(std::make_unique<Fly2RuleDefault>(0.2f, true));
    if (_refresh)
        for (const FlyToData& unit : _units)
            if (GameEntityUI* view = GameEntityUI::ViewOf(unit.card))
                view->Refresh(true, Widget::REFRESH_FLAG_ALL);
    // The callback captures nothing, so it stays valid even if the animation is gone by the time
    // it runs.
    if (_playSound)
        AnimUtils::OnDelayComplete(0.1f, [] { AnimUtils::PlayConfiguredSound(&SoundConfig::putCardOnTable); });
}

void MoveCardsAnimation::GetFlyEntities(std::vector<FlyToData>& result)
{
    result.insert(result.end(), _units.begin(), _units.end());
}

void PlaceCardAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const> targets,
                               const std::any& data)
{
    MoveCardsAnimation::Apply(source, targets, data);
    // The constructor passes playSound as false, so the base call schedules no sound and this one
    // is the only one.
    AnimUtils::OnDelayComplete(0.1f, [] { AnimUtils::PlayConfiguredSound(&SoundConfig::putCardOnTable); });
}

} // namespace qel
