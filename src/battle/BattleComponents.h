#pragma once

namespace qel {

class ComponentRegistry;

// Registers the battle client's scene components (entity views and layouts) so battle scenes
// and prefabs can name them; a host calls it once at start, after the engine's and the UI's.
void RegisterBattleComponents(ComponentRegistry& registry);

} // namespace qel
