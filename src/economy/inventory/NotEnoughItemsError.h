#pragma once

#include "foundation/core/GameError.h"
#include "foundation/data/GameItemsCount.h"

#include <string>

namespace qel {

// The buy error that lists what is missing for a price. Its code is the class name; it is not
// rebuilt from codes the backend sends. Immutable, like every error body.
class NotEnoughItemsError final : public GameErrorBase {
public:
    // The localization key of the message's heading.
    static constexpr const char* NOT_ENOUGH_ITEMS_ERROR = "BuyError::NotEnoughItemsError";

    // Copies the missing amounts.
    explicit NotEnoughItemsError(const GameItemsCount& gameItems);

    const GameItemsCount& GameItems() const { return _gameItems; }

    // The localized heading immediately followed by "Name (xN)" per missing item, joined by
    // blanks; items that are neither a catalogue item nor a card are left out.
    std::string ToUserMessage() const override;

    // "Name (xN)" for the item of that id; empty when the id names nothing.
    static std::string FormatPair(const std::string& id, int count);
    static std::string Format(const std::string& name, int count);

private:
    GameItemsCount _gameItems;
};

} // namespace qel
