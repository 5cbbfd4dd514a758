#pragma once

namespace qel {

// Bus message: a whole inventory has just been stored.
struct InventoryLoadedEvent {};

} // namespace qel
