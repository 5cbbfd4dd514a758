/*
 * Extends the local deck's save with a second step that hides the template the deck came from.
 * Saving and deleting both end in DeletePreset, which swallows standard exceptions after logging
 * them, so a save still counts as done when only the hiding failed.
 */
#include "collection/decks/PredefinedDeck.h"

#include "collection/decks/DeckLookups.h"
#include "app/state/decks/IDeckContext.h"
#include "collection/decks/PredefinedDeckData.h"
#include "foundation/core/ExceptionText.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "foundation/localization/LocalizationUtility.h"

namespace qel {

// The template id serves twice: as the owner named in warnings about unknown cards, and as the
// preset id that the save passes to Create and DeletePreset passes on.
PredefinedDeck::PredefinedDeck(const PredefinedDeckData& data)
    : NewDeck(LocalizationUtility::LocalizeKey(data.deckName), DeckLookups::Cards(data.cards, data.uniqueKind),
              data.uniqueKind)
{
}

Task<void> PredefinedDeck::SetCards(std::vector<const CardDescription*> cards)
{
    return SaveAndHide(std::static_pointer_cast<PredefinedDeck>(shared_from_this()), std::move(cards));
}

Task<void> PredefinedDeck::Delete() { return DeletePreset(std::static_pointer_cast<PredefinedDeck>(shared_from_this())); }

Task<void> PredefinedDeck::SaveAndHide(std::shared_ptr<PredefinedDeck> self, std::vector<const CardDescription*> cards)
{
    // An exception from Save leaves the coroutine here, so a failed save does not hide the
    // template.
    co_await Save(self, std::move(cards));
    if (!self->Id().empty())
        co_await DeletePreset(self);
}

Task<void> PredefinedDeck::DeletePreset(std::shared_ptr<PredefinedDeck> self)
{
    try {
        co_await GameContext::Instance().Get<IPredefinedDecksContext>()->DeletePredefinedDeck(self->PresetId());
    } catch (const std::exception& failure) {
        Log::Warning("PredefinedDeck.DeletePreset: " + ExceptionText(failure));
    }
}

} // namespace qel
