#pragma once

namespace qel {

class DataObject;

// The player's inventory as the rules see it (the economy implements it and registers it in
// the service registry).
class IInventoryContext {
public:
    virtual ~IInventoryContext() = default;
    // The current count of an item (a card description counts as an item); 0 when none.
    virtual int GetCount(const DataObject& item) const = 0;
};

}  // namespace qel
