#pragma once

namespace qel {

// A part of the player's data that loads from the backend after each sign-in and that the main
// menu waits for (`PlayerDataController::IsPlayerDataReady`). The features above the
// application library own the parts: the deck list registers itself in the service registry as
// `IDeckListPart`, the inventory as `IInventoryPart`:
//
//   GameContext::Instance().Add<IInventoryPart>(inventory);   // inventory: shared_ptr<...>
//
// so this library asks them without linking upwards. Main thread only.
class IPlayerDataPart {
public:
    virtual ~IPlayerDataPart() = default;
    // True once the part's data has arrived for the current sign-in.
    virtual bool Ready() const = 0;
};

// The player's decks (server decks and template decks).
class IDeckListPart : public IPlayerDataPart {};

// The player's inventory.
class IInventoryPart : public IPlayerDataPart {};

} // namespace qel
