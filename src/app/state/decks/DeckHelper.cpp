/*
 * Joins the lists of two deck services into one vector, skipping a service that is not ready.
 */
#include "app/state/decks/DeckHelper.h"

#include "app/state/decks/IDeckContext.h"
#include "foundation/core/GameContext.h"

namespace qel {

std::vector<std::shared_ptr<IDeck>> DeckHelper::GetList()
{
    IDeckContext* decks = GameContext::Instance().Get<IDeckContext>();
    IPredefinedDecksContext* templates = GameContext::Instance().Get<IPredefinedDecksContext>();
    std::vector<std::shared_ptr<IDeck>> list;
    // The assignment copies the vector, so the templates appended below do not reach the service's
    // own list.
    if (decks->Ready())
        list = decks->GetList();
    if (templates->Ready())
        for (auto& deck : templates->GetPredefinedDecks())
            list.push_back(std::move(deck));
    return list;
}

} // namespace qel
