#pragma once

namespace qel {

// Registers every concrete ability kind under its class name, so authored abilities can name
// their kind ("$type": "Summon") and logs and rules can tell kinds apart by name. Called from
// the rules library's data-type registration; registering again is harmless.
void RegisterAbilityKinds();

} // namespace qel
