#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "ui/taps/TapTypes.h"

#include <vector>

namespace qel {

class TapController;

// Feeds the tap dispatcher the canvas's hits: each graphic under the point, front to back,
// stands for the nearest object at or above it that carries a tap listener; an object already
// in the frame's list (from any raycaster) is not added again. Lives on the canvas's object,
// beside its ICanvasGraphicRaycaster; registers with the current dispatcher when it starts and each time
// it is enabled, and leaves it when disabled. Allocates nothing once its result list has grown.
// Main thread only.
class CanvasRaycaster final : public Component, public IRaycaster {
public:
    void PerformRaycast(glm::vec3 screenPoint, std::vector<SceneObject*>& addTo) override;

protected:
    void OnStart() override { Register(); }
    void OnEnabled() override { Register(); }
    void OnDisabled() override;

private:
    void Register();

    std::vector<SceneObject*> results; // reused
    Ref<TapController> _registeredWith;
};

} // namespace qel
