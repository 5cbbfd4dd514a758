#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/layout/ISource.h"

namespace qel {

class Engine;

// A fixed box.
class BoundsSource final : public ISource {
public:
    explicit BoundsSource(const Bounds& bounds) : _bounds(bounds) {}
    Bounds GetBounds() const override { return _bounds; }

private:
    Bounds _bounds;
};

// A box in a transform's local space, brought to world space at each call; the local box
// itself once the transform's object is gone.
class LocalBoundsSource final : public ISource {
public:
    LocalBoundsSource(const Bounds& localBounds, SceneObject& object) : _localBounds(localBounds), _transform(object) {}
    Bounds GetBounds() const override;

private:
    Bounds _localBounds;
    Ref<SceneObject> _transform; // the object whose local space the box is in
};

// The view of a camera: the world points of viewport (0, 0) and (1, 1) at depth 0. Made without
// a camera it follows the engine's main camera at each call. With no live camera the box is
// empty (zero size at the origin).
class CameraSource final : public ISource {
public:
    explicit CameraSource(Camera& camera) : _camera(camera) {}
    explicit CameraSource(const Engine& engine) : _engine(&engine) {}
    Bounds GetBounds() const override;

private:
    Ref<Camera> _camera;
    const Engine* _engine = nullptr; // set when following the main camera; outlives every chain
};

} // namespace qel
