#pragma once

#include "foundation/data/ItemsConfig.h"

#include <memory>

namespace qel {

class ManaPoolData;

// The game configuration a host holds for its boards. Every hero reads the mana table from the
// current one, so a host makes it current before it builds the first board and keeps it (and
// the objects it names) alive for as long as boards exist. Set once at start, then only read.
class GameInfo {
public:
    static GameInfo* Current();
    // Makes `info` the current configuration (null clears it); the caller keeps ownership.
    static void SetCurrent(GameInfo* info);
    // Makes this object the current one (what the scene object does when it wakes).
    void Awake() { SetCurrent(this); }

    std::shared_ptr<const ManaPoolData> manaPoolData;
    ItemsConfig itemsConfig;
};

}  // namespace qel
