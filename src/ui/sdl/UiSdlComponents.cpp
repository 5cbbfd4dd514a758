/*
 * Makes the SDL-drawn text component known to the component registry.
 */
#include "ui/sdl/UiSdlComponents.h"

#include "engine/prefabs/ComponentRegistry.h"
#include "ui/sdl/StyledTextRenderer.h"

namespace qel {

void RegisterUiSdlComponents(ComponentRegistry& registry)
{
    registry.Register<StyledTextRenderer>();
}

} // namespace qel
