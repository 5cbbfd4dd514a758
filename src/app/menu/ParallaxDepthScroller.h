#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace qel {

class Transform;

// Moves a stack of layers vertically as one function of a scroll position: each frame layer k
// stands at y = GetPosition(GetLayerDepth(k) - position) * maxHeight (x 0, its z kept), its
// local position being its anchored place. The owner writes `position`. Main thread only.
class ParallaxDepthScroller : public Component {
public:
    // The depth of the last layer; 0 without layers.
    float MaxPosition() const;
    // The index of the layer holding `transform` (itself or its nearest ancestor that is a
    // layer); -1 when none.
    std::int32_t GetLayer(const Transform& transform) const;
    // The transform's origin in its layer's local space; (0, 0) outside every layer.
    glm::vec2 GetLayerOffset(const Transform& transform) const;

    virtual float GetLayerDepth(std::int32_t layer) const = 0;
    virtual float GetPosition(float depth) const = 0;

    void VisitFields(FieldVisitor& visitor) override;

    float position = 0;
    float maxHeight = 100;
    std::vector<Ref<SceneObject>> layers; // layer 0 first; placed through their transforms

protected:
    void OnFrame() override;
};

} // namespace qel
