#pragma once

#include "engine/physics/Collider2D.h"

#include <glm/vec2.hpp>

namespace qel {

// A rectangle of `size` centred at `offset` in the object's local x/y plane.
class BoxCollider2D : public Collider2D {
public:
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }
    glm::vec2 Offset() const { return _offset; }
    void SetOffset(glm::vec2 offset) { _offset = offset; }

    Bounds WorldBounds() const override;
    bool OverlapPoint(glm::vec3 worldPoint) const override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    glm::vec2 _size{1.0f, 1.0f};
    glm::vec2 _offset{0.0f, 0.0f};
};

} // namespace qel
