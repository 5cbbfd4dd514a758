#pragma once

namespace qel {

class ComponentRegistry;

// Registers the battle client's component types that prefabs and scenes name (entity views and
// their layouts among them). Once per engine, at host start.
void RegisterBattleComponents(ComponentRegistry& registry);

} // namespace qel
