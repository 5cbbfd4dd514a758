#pragma once

#include "engine/physics/Collider3D.h"

#include <glm/vec3.hpp>

namespace qel {

// A box of `size` centred at `center` in the object's local space.
class BoxCollider3D : public Collider3D {
public:
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }
    glm::vec3 Size() const { return _size; }
    void SetSize(glm::vec3 size) { _size = size; }

    Bounds WorldBounds() const override;
    std::optional<float> Raycast(const Ray& ray) const override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

} // namespace qel
