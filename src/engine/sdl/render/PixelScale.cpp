/*
 * Divides the screen height by the world height the main camera shows, then applies the object's
 * vertical scale to get pixels per local unit.
 */
#include "engine/sdl/render/PixelScale.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace qel {

float ScreenPixelsPerUnit(const Component& component)
{
    Engine& engine = component.GetEngine();
    const Camera* camera = engine.MainCamera();
    // Written as a negated comparison so a NaN size takes the fallback as well as zero or a
    // negative one; this also keeps the division below valid.
    if (!camera || !(camera->OrthographicSize() > 0))
        return 100;
    // The orthographic size is half the visible height: 1080 pixels at size 5 give 108 per unit,
    // and a scale of -2 gives 216, as the sign of a mirrored object is dropped.
    const float perUnit = static_cast<float>(engine.GetScreen().Height()) / (2 * camera->OrthographicSize());
    return perUnit * std::abs(component.GetTransform().LossyScale().y);
}

} // namespace qel
