#pragma once

namespace qel {

// Registers the data object types of the rules library (catalogue cards, the mana table,
// ability kinds and conditions) with DataObjectTypes. Hosts, tests and the data tool call it
// once at start; calling it again is harmless.
void RegisterRulesDataTypes();

}  // namespace qel
