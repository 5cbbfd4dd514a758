#pragma once

namespace qel {

// Registers the bot assets (tuning, emote reactions, deck generators, tier tables) with
// DataObjectTypes. Hosts, tests and the data tool call it once at start.
void RegisterServerDataTypes();

} // namespace qel
