#pragma once

#include <glm/vec2.hpp>

namespace qel {

// The drawn size of a sprite, beside ISpriteView, for controls that change one side of it.
// Main thread only.
class ISpriteSize {
public:
    virtual ~ISpriteSize() = default;
    virtual glm::vec2 DrawSize() const = 0;
};

} // namespace qel
