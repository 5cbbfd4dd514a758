/*
 * Puts this library's component types into the engine's registry in a single function; a type left
 * out of this list is not registered here, so a new sprite, text or canvas component needs its own
 * line.
 */
#include "engine/sdl/SdlComponents.h"

#include "engine/prefabs/ComponentRegistry.h"
#include "engine/sdl/canvas/Canvas.h"
#include "engine/sdl/canvas/CanvasText.h"
#include "engine/sdl/canvas/Image.h"
#include "engine/sdl/canvas/InputField.h"
#include "engine/sdl/canvas/RectTransform.h"
#include "engine/sdl/render/SpriteRenderer.h"
#include "engine/sdl/render/TextRenderer.h"

namespace qel {

void RegisterSdlComponents(ComponentRegistry& registry)
{
    registry.Register<SpriteRenderer>();
    registry.Register<TextRenderer>();
    registry.Register<RectTransform>();
    registry.Register<Canvas>();
    registry.Register<Image>();
    registry.Register<CanvasText>();
    registry.Register<InputField>();
}

} // namespace qel
