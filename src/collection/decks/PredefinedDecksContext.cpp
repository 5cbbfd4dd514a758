/*
 * Offers the shipped template decks minus those whose ids are on the player's hidden list. Create
 * builds the service and starts one load, which fills that list from the backend and then marks
 * the service ready. A deletion extends the list only after its reply has arrived. Decks are built
 * anew on each request, so edits to one do not show up in the next result.
 */
#include "collection/decks/PredefinedDecksContext.h"

#include "collection/decks/DeckRecords.h"
#include "collection/decks/PredefinedDeck.h"
#include "collection/decks/PredefinedDeckData.h"
#include "foundation/core/Log.h"
#include "foundation/data/RManager.h"

#include <algorithm>

namespace qel {

PredefinedDecksContext::PredefinedDecksContext(std::shared_ptr<IMainServerInterface> server, Templates decks)
    : ServerModule(std::move(server)), _decks(std::move(decks))
{
    // Dropping nulls here lets GetPredefinedDecks dereference the entries without a check.
    _decks.erase(std::remove(_decks.begin(), _decks.end(), nullptr), _decks.end());
}

std::shared_ptr<PredefinedDecksContext> PredefinedDecksContext::Create(std::shared_ptr<IMainServerInterface> server,
                                                                       Executor executor, Templates decks)
{
    // The service needs a shared owner before the load starts, since Load takes a share that keeps
    // it alive until the reply.
    auto made = std::make_shared<PredefinedDecksContext>(std::move(server), std::move(decks));
    Spawn(executor, Load(made));
    return made;
}

PredefinedDecksContext::Templates PredefinedDecksContext::LoadedTemplates()
{
    return RManager::LoadAllAssets<PredefinedDeckData>();
}

Task<void> PredefinedDecksContext::Load(std::shared_ptr<PredefinedDecksContext> self)
{
    auto reply = self->Request<PredefinedDecksGetDeletedResponse>("predefinedDecks.getDeleted");
    try {
        auto data = co_await std::move(reply);
        self->_deleted = data->decks;
        self->_ready = true;
    } catch (const GameException& failure) {
        // Without the list no template is offered (one might be a deck the player already has).
        Log::Warning("PredefinedDecksContext: predefinedDecks.getDeleted failed: " + failure.Error().Code());
    }
}

std::vector<std::shared_ptr<IDeck>> PredefinedDecksContext::GetPredefinedDecks() const
{
    std::vector<std::shared_ptr<IDeck>> decks;
    // With templates A, B and C and B hidden, the result is A, C: authored order is kept.
    for (const auto& data : _decks)
        if (std::find(_deleted.begin(), _deleted.end(), data->uniqueKind) == _deleted.end())
            decks.push_back(std::make_shared<PredefinedDeck>(*data));
    return decks;
}

namespace {

// Awaits the typed reply and drops its value, giving the plain task that DeleteTask takes; an
// exception still passes through.
Task<void> Discard(Task<std::shared_ptr<const PredefinedDecksDeleteResponse>> reply) { co_await std::move(reply); }

} // namespace

Task<void> PredefinedDecksContext::DeletePredefinedDeck(std::string id)
{
    // The id is copied into the request because the next line moves it on to DeleteTask.
    auto reply = Request<PredefinedDecksDeleteResponse>("predefinedDecks.delete", PresetIdField{id});
    return DeleteTask(shared_from_this(), std::move(id), Discard(std::move(reply)));
}

Task<void> PredefinedDecksContext::DeleteTask(std::shared_ptr<PredefinedDecksContext> self, std::string id,
                                              Task<void> reply)
{
    co_await std::move(reply);
    // Hiding the same template twice, as a save followed by a delete does, adds no second entry.
    if (std::find(self->_deleted.begin(), self->_deleted.end(), id) == self->_deleted.end())
        self->_deleted.push_back(std::move(id));
}

} // namespace qel
