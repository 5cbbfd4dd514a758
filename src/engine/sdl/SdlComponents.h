#pragma once

namespace qel {

class ComponentRegistry;

// Registers the component types of this library (sprite and text renderers, the canvas
// elements) so prefabs and scenes can name them. Once per engine.
void RegisterSdlComponents(ComponentRegistry& registry);

} // namespace qel
