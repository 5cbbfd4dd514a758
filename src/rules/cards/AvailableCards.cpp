#include "rules/cards/AvailableCards.h"

#include "foundation/data/DataObjectDatabase.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"

namespace qel {

const CardDescription* AvailableCards::GetCard(std::string_view id)
{
    return DataObjectDatabase::GetItem<CardDescription>(id);
}

std::unique_ptr<CardList> AvailableCards::GetPlayableCards()
{
    std::vector<const CardDescription*> playable;
    for (const CardDescription* card : DataObjectDatabase::GetItems<CardDescription>())
        if (card->manaCost != 0 && card->obtainableInGame)
            playable.push_back(card);
    return std::make_unique<CardList>(playable, CardList::UNLIMITED);
}

}  // namespace qel
