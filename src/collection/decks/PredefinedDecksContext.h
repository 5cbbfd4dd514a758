#pragma once

// The template decks shipped with the game data and which of them this player has used: the
// hidden ones are loaded once with "predefinedDecks.getDeleted" when the service is made.
// Until that load succeeded the service is not ready and offers no template.
//
// Threads: main thread only; the load runs on the executor given at construction.

#include "app/state/decks/IDeckContext.h"
#include "net/mainserver/ServerModule.h"

#include <memory>
#include <string>
#include <vector>

namespace qel {

class PredefinedDeckData;

class PredefinedDecksContext final : public IPredefinedDecksContext,
                                     public ServerModule,
                                     public std::enable_shared_from_this<PredefinedDecksContext> {
public:
    using Templates = std::vector<std::shared_ptr<const PredefinedDeckData>>;

    // `decks`: every template asset, in authored order (the client passes those of the loaded
    // bundles). Starts the load on `executor`.
    static std::shared_ptr<PredefinedDecksContext> Create(std::shared_ptr<IMainServerInterface> server,
                                                          Executor executor, Templates decks);
    // Every PredefinedDeckData of the loaded bundles.
    static Templates LoadedTemplates();

    std::vector<std::shared_ptr<IDeck>> GetPredefinedDecks() const override;
    // On success the id joins the hidden ones; a failure faults the task and changes nothing.
    Task<void> DeletePredefinedDeck(std::string id) override;
    bool Ready() const override { return _ready; }

    PredefinedDecksContext(std::shared_ptr<IMainServerInterface> server, Templates decks);

private:
    static Task<void> Load(std::shared_ptr<PredefinedDecksContext> self);
    static Task<void> DeleteTask(std::shared_ptr<PredefinedDecksContext> self, std::string id, Task<void> reply);

    bool _ready = false;
    std::vector<std::string> _deleted;
    Templates _decks;
};

} // namespace qel
