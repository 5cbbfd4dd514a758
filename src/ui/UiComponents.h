#pragma once

namespace qel {

class ComponentRegistry;

// Registers the UI framework's component types, so prefabs and scenes can name them.
void RegisterUiComponents(ComponentRegistry& registry);

} // namespace qel
