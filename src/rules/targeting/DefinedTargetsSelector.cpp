/*
 * Turns one entity, a list of cards or a ready list into a stored target list.
 */
#include "rules/targeting/DefinedTargetsSelector.h"

#include "rules/cards/Card.h"

namespace qel {

DefinedTargetsSelector::DefinedTargetsSelector(GameEntity& card) : _cards{&card} {}

DefinedTargetsSelector::DefinedTargetsSelector(const std::vector<Card*>& cards)
    : _cards(cards.begin(), cards.end())
{
}

DefinedTargetsSelector::DefinedTargetsSelector(std::vector<GameEntity*> entities)
    : _cards(std::move(entities))
{
}

bool DefinedTargetsSelector::GetTargets(std::vector<GameEntity*>& targets)
{
    // Copies rather than moves, so asking again gives the same list.
    targets = _cards;
    return true;
}

} // namespace qel
