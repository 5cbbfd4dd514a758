/*
 * Keeps the one target chosen for a dragged card and hands the rule questions to PlayCard and
 * TargetManager. A target is stored only by SelectTarget, after CanSelectTarget has accepted it,
 * and GetTargets then reports it.
 */
#include "battle/targeting/UIAbilityTargetSelector.h"

#include "battle/targeting/GlobalPlayCardAnimation.h"
#include "battle/targeting/SelectCardAnimation.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/Card.h"
#include "rules/cards/PlayCard.h"
#include "rules/targeting/TargetManager.h"

namespace qel {

UIAbilityTargetSelector::UIAbilityTargetSelector(Card& card)
    : _cardAbility(PlayCard::FindAbilityForTargeting(card)), _sourceCard(&card)
{
}

bool UIAbilityTargetSelector::GetTargets(std::vector<GameEntity*>& targets)
{
    // Cleared even when nothing is selected, so entries from an earlier call don't survive a false
    // result.
    targets.clear();
    if (_selectedTarget == nullptr)
        return false;
    targets.push_back(_selectedTarget);
    return true;
}

std::shared_ptr<ICompletableAnimation> UIAbilityTargetSelector::GetSelectAction()
{
    // A card without an aiming slot has a null ability and takes the global animation.
    if (_cardAbility != nullptr && _cardAbility->IsRequireSelection())
        return std::make_shared<SelectCardAnimation>(*_sourceCard);
    return std::make_shared<GlobalPlayCardAnimation>(*_sourceCard);
}

GameError UIAbilityTargetSelector::CanSelectTarget(GameEntity* target)
{
    if (target == nullptr)
        return GameError::DEFAULT_ERROR;
    return PlayCard::CanPlayAt(*_sourceCard, target);
}

GameError UIAbilityTargetSelector::SelectTarget(GameEntity* target)
{
    GameError error = CanSelectTarget(target);
    // A null error means accepted. A refused target leaves an earlier accepted one selected.
    if (error.IsNull())
        _selectedTarget = target;
    return error;
}

void UIAbilityTargetSelector::GetAffectedEntites(GameEntity* selectedTarget, std::vector<GameEntity*>& addTo)
{
    TargetManager::GetAffectedEntites(*_sourceCard, selectedTarget, addTo);
}

void UIAbilityTargetSelector::GetAffectedSlots(GameEntity* selectedTarget, std::vector<CardLocation>& slots)
{
    TargetManager::GetAffectedSlots(*_sourceCard, selectedTarget, slots);
}

} // namespace qel
