#pragma once

#include "foundation/async/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace qel {

class IDeck;

// The player's server decks, registered in the service registry. Main thread only.
class IDeckContext {
public:
    virtual ~IDeckContext() = default;
    // The list itself, in server order (not a copy): it changes as decks are loaded, created
    // and removed.
    virtual const std::vector<std::shared_ptr<IDeck>>& GetList() const = 0;
    // "deck.create"; yields the new server deck, already appended to the list.
    virtual Task<std::shared_ptr<IDeck>> Create(std::string presetId) = 0;
    // True once a load succeeded; never false again.
    virtual bool Ready() const = 0;
};

// The template decks the player has not used yet, registered in the service registry.
class IPredefinedDecksContext {
public:
    virtual ~IPredefinedDecksContext() = default;
    // New deck objects on every call, for the templates not hidden, in authored order.
    virtual std::vector<std::shared_ptr<IDeck>> GetPredefinedDecks() const = 0;
    // "predefinedDecks.delete": hides the template for this player.
    virtual Task<void> DeletePredefinedDeck(std::string id) = 0;
    virtual bool Ready() const = 0;
};

} // namespace qel
