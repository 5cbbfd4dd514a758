#pragma once

#include <glm/vec2.hpp>

namespace qel {

// What the layout drives of a canvas element's rectangle: its size in the object's local units.
// An interface beside the rectangle component that implements it (the drawing side), found with
// SceneObject::Get<IUiRectangle>(). Main thread only.
class IUiRectangle {
public:
    virtual ~IUiRectangle() = default;
    virtual glm::vec2 RectSize() const = 0;
    virtual void SetRectSize(glm::vec2 size) = 0;
};

} // namespace qel
