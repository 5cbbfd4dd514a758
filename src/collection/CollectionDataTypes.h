#pragma once

namespace qel {

// Registers the collection's authored kinds (the look lists and the template decks) with the
// data object types. Hosts, tests and tools call it once at start.
void RegisterCollectionDataTypes();

} // namespace qel
