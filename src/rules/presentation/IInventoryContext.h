#pragma once

#include "foundation/data/GameItemCount.h"
#include "foundation/data/GameItemsCount.h"

#include <chrono>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qel {

class DataObject;

// The player's inventory: one count per item id (a card's id is its catalogue id) and the date
// each item was first acquired. The economy implements it and registers it in the service
// registry; the rules ask it whether a deck's cards are owned. Main thread only.
class IInventoryContext {
public:
    virtual ~IInventoryContext() = default;

    // The missing amounts (wanted minus owned, in the order of `items`, each id once); empty
    // when the inventory covers `items`. An unknown id counts as owned 0.
    virtual GameItemsCount HasEnough(std::span<const GameItemCount> items) const = 0;
    virtual GameItemsCount HasEnough(const GameItemsCount& items) const = 0;
    // The owned count; 0 for an unknown id. The object form asks by its unique kind.
    virtual int GetCount(const DataObject& item) const = 0;
    virtual int GetCount(std::string_view itemId) const = 0;
    // Forgets every count and asks the owner for the whole inventory again.
    virtual void Reload() = 0;
    // True once a whole inventory arrived since the last reload.
    virtual bool Ready() const = 0;
    // The entries whose count is not 0.
    virtual std::map<std::string, int> ToDictionary() const = 0;
    // The first-acquisition date (UTC), none when not known.
    virtual std::optional<std::chrono::sys_seconds> GetAcquiredDate(std::string_view itemUniqueKind) const = 0;
};

}  // namespace qel
