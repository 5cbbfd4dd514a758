#pragma once

#include "engine/maths/Colour.h"
#include "engine/prefabs/AssetPath.h"

namespace qel {

// What fades and animator rules change of a drawn thing: its tint and the picture it shows. An
// interface beside Component, implemented by the drawing side (the SDL sprite renderer);
// SceneObject::Get<IAppearance>() finds it. Main thread only.
class IAppearance {
public:
    virtual ~IAppearance() = default;
    virtual Colour Tint() const = 0;
    virtual void SetTint(Colour colour) = 0;
    // The picture at a resource path, and the one shown now (empty for none).
    virtual const AssetPath& ShownPicture() const = 0;
    virtual void ShowPicture(const AssetPath& path) = 0;
};

} // namespace qel
