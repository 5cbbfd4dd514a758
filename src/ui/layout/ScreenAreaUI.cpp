/*
 * Converts two opposite corners of the safe area from screen to world points each frame and gives
 * the sprite their distance as its draw size.
 */
#include "ui/layout/ScreenAreaUI.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/views/ISpriteView.h"
#include "engine/text/IStyledText.h"
#include "engine/text/ITextLayout.h"
#include "engine/views/ISpriteColour.h"
#include "engine/views/ISpriteSize.h"

namespace qel {

void ScreenAreaUI::OnFrame()
{
    const Camera* camera = GetEngine().MainCamera();
    // Without a main camera the frame is skipped, and the sprite keeps its last colour, place and
    // size.
    if (!camera)
        return;
    const Rect safe = GetEngine().GetScreen().SafeArea();
    const glm::vec3 min = camera->ScreenToWorldPoint({safe.x, safe.y, 0});
    const glm::vec3 max = camera->ScreenToWorldPoint({safe.x + safe.width, safe.y + safe.height, 0});
    if (auto* colour = Owner().Get<ISpriteColour>())
        colour->SetSpriteColour({0, 1, 0, 1});
    GetTransform().SetPosition({0, 0, 1000});
    if (auto* sprite = Owner().Get<ISpriteView>())
        sprite->SetDrawSize({max.x - min.x, max.y - min.y});
}

} // namespace qel
