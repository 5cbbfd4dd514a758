#pragma once

// The player's server decks: loaded with "deck.getAll" when the service is made, grown by
// "deck.create" and shrunk by "deck.remove". A failed load is tried again after a growing delay,
// a bounded number of times; the last failure is shown to the player. The load does not keep
// the service alive: once its last owner lets it go, the load stops.
//
// Threads: main thread only; tasks run on the executor given at construction.

#include "app/state/IPlayerDataPart.h"
#include "app/state/decks/IDeckContext.h"
#include "foundation/core/GameError.h"
#include "net/mainserver/ServerModule.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace qel {

class ServerDeck;

// Registered in the service registry as IDeckContext and as the main menu's IDeckListPart (the
// server decks: the menu does not wait for the templates, which may never load).
class ServerDeckContext final : public IDeckContext,
                                public IDeckListPart,
                                public ServerModule,
                                public std::enable_shared_from_this<ServerDeckContext> {
public:
    struct Settings {
        // Where the load and its retries run; default: the client's main-thread executor.
        Executor executor;
        // Loads in all, the first included.
        int loadAttempts = 5;
        // Before the second attempt; doubled before each later one.
        std::chrono::milliseconds firstRetryDelay{1000};
        // Waits the given time on the executor; default: an Asio timer.
        std::function<Task<void>(std::chrono::milliseconds)> delay;
        // Shows the error of the last failed attempt; default: UI::ShowError.
        std::function<void(const GameError&)> showError;
    };

    // Makes the service and starts the load.
    static std::shared_ptr<ServerDeckContext> Create(std::shared_ptr<IMainServerInterface> server, Settings settings);

    const std::vector<std::shared_ptr<IDeck>>& GetList() const override { return _list; }
    Task<std::shared_ptr<IDeck>> Create(std::string presetId) override;
    bool Ready() const override { return _ready; }

    // "deck.remove"; on success the deck leaves the list.
    Task<void> Delete(std::shared_ptr<ServerDeck> deck);

    ServerDeckContext(std::shared_ptr<IMainServerInterface> server, Settings settings);

private:
    static Task<void> Load(std::weak_ptr<ServerDeckContext> weak);
    static Task<std::shared_ptr<IDeck>> CreateTask(std::shared_ptr<ServerDeckContext> self,
                                                   Task<std::shared_ptr<const struct ServerDeckSingleResponse>> reply);
    static Task<void> DeleteTask(std::shared_ptr<ServerDeckContext> self, std::shared_ptr<ServerDeck> deck,
                                 Task<std::shared_ptr<const struct ServerDeckSingleResponse>> reply);

    Settings _settings;
    std::vector<std::shared_ptr<IDeck>> _list;
    bool _ready = false;
};

} // namespace qel
