/*
 * Builds the player's message from the missing counts: each id is looked up first among the game
 * items and then among the cards, and the named pieces follow the localized heading.
 */
#include "economy/inventory/NotEnoughItemsError.h"

#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/GameItem.h"
#include "foundation/localization/LocalizationUtility.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/CardDescription.h"

namespace qel {

NotEnoughItemsError::NotEnoughItemsError(const GameItemsCount& gameItems)
    : GameErrorBase("NotEnoughItemsError"), _gameItems(gameItems.Clone())
{
}

std::string NotEnoughItemsError::Format(const std::string& name, int count)
{
    return name + " (x" + std::to_string(count) + ")";
}

std::string NotEnoughItemsError::FormatPair(const std::string& id, int count)
{
    std::string name;
    if (const auto* item = DataObjectDatabase::GetItem<GameItem>(id))
        name = item->ItemName();
    // Also reached by a game item whose own name is empty.
    if (name.empty())
        if (const auto* card = AvailableCards::GetCard(id))
            name = card->CardName();
    if (name.empty())
        return {};
    return Format(name, count);
}

std::string NotEnoughItemsError::ToUserMessage() const
{
    std::string pieces;
    // Counts of 3 "Gem", 0 "Key" and 2 "Ore", in that order, give "Gem (x3) Ore (x2)". The blank
    // goes in only between pieces, so a gap after the heading has to come from the localized text.
    for (const auto& [id, count] : _gameItems.Entries()) {
        if (count == 0)
            continue;
        std::string piece = FormatPair(id, count);
        if (piece.empty())
            continue;
        if (!pieces.empty())
            pieces += ' ';
        pieces += piece;
    }
    return LocalizationUtility::LocalizeKey(NOT_ENOUGH_ITEMS_ERROR) + pieces;
}

} // namespace qel
