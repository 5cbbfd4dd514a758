/*
 * Reads card descriptions from DataObjectDatabase, either one by id or as a filtered list.
 */
#include "rules/AvailableCards.h"

#include "foundation/DataObjectDatabase.h"
#include "rules/Card.h"
#include "rules/CardDescription.h"

namespace qel {

const CardDescription* AvailableCards::GetCard(std::string_view id)
{
    return DataObjectDatabase::GetItem<CardDescription>(id);
}

std::unique_ptr<CardList> AvailableCards::GetPlayableCards()
{
    std::vector<const CardDescription*> playable;
    // Both conditions must hold: an obtainable card costing 0 is left out, and so is an
    // unobtainable one costing 3.
    for (const CardDescription* card : DataObjectDatabase::GetItems<CardDescription>())
        if (card->manaCost != 0 && card->obtainableInGame)
            playable.push_back(card);
    return std::make_unique<CardList>(playable, CardList::UNLIMITED);
}

}  // namespace qel
