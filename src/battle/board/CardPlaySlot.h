#pragma once

#include <memory>

namespace qel {

class BaseAction;

// The one card play of the local player in progress, stepped by the battle loop. The drag-play
// code starts one; the loop cancels it when the player may no longer act and drops it once it
// has ended. Owns the play. Main thread only.
class CardPlaySlot {
public:
    CardPlaySlot() = delete;

    // The play in progress, or null.
    static BaseAction* Current();
    // Replaces the play in progress (the old one is dropped without a cancel).
    static void Start(std::unique_ptr<BaseAction> play);
    // Forgets the play without canceling it (the view is detached).
    static void Clean();
};

} // namespace qel
