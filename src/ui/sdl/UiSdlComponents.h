#pragma once

namespace qel {

class ComponentRegistry;

// Registers the UI framework's SDL-drawn component types (StyledTextRenderer), which the UI
// templates under data/resources/prefabs/UI name. Once per engine, beside
// RegisterSdlComponents and RegisterUiComponents.
void RegisterUiSdlComponents(ComponentRegistry& registry);

} // namespace qel
