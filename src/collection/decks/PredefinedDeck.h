#pragma once

#include "collection/decks/NewDeck.h"

#include <memory>

namespace qel {

class PredefinedDeckData;

// A template deck offered as a deck of its own until it is saved. A save that succeeded in
// every step hides the template for this player on the backend; Delete hides it as well. A
// failure to hide is logged as a warning and not passed on (the template stays offered).
class PredefinedDeck final : public NewDeck {
public:
    // Name: the localized deckName; cards: the known card ids, in order.
    explicit PredefinedDeck(const PredefinedDeckData& data);

    Task<void> SetCards(std::vector<const CardDescription*> cards) override;
    Task<void> Delete() override;

private:
    static Task<void> SaveAndHide(std::shared_ptr<PredefinedDeck> self, std::vector<const CardDescription*> cards);
    static Task<void> DeletePreset(std::shared_ptr<PredefinedDeck> self);
};

} // namespace qel
