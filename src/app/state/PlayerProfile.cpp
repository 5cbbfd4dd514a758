/*
 * Replaces a profile's figures in one go and resolves the best deck's ids to catalogue cards.
 */
#include "app/state/PlayerProfile.h"

#include "rules/cards/AvailableCards.h"

namespace qel {

void PlayerProfile::Update(std::string avatar, int winCount, int maxRating, int collectedCards,
                           const std::optional<std::vector<std::string>>& bestDeck)
{
    _avatar = std::move(avatar);
    _winCount = winCount;
    _maxRating = maxRating;
    _collectedCards = collectedCards;
    // Reset first, so a reply without ids clears an earlier deck. An empty id list gives an empty
    // deck, not none.
    _bestDeck.reset();
    if (!bestDeck)
        return;
    std::vector<const CardDescription*> cards;
    for (const auto& id : *bestDeck)
        if (const CardDescription* card = AvailableCards::GetCard(id))
            cards.push_back(card);
    _bestDeck = std::move(cards);
}

} // namespace qel
