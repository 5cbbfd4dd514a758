#pragma once

#include "engine/prefabs/AssetPath.h"

#include <glm/vec2.hpp>

namespace qel {

// What the kit controls drive of a sprite renderer: which sprite it shows and the size it is
// drawn at (world units). An interface beside Component, implemented by the drawing side;
// SceneObject::Get<ISpriteView>() finds it. Main thread only.
class ISpriteView {
public:
    virtual ~ISpriteView() = default;
    // The sprite at a resource path; an empty path shows nothing.
    virtual void ShowSprite(const AssetPath& sprite) = 0;
    virtual void SetDrawSize(glm::vec2 size) = 0;
};

} // namespace qel
