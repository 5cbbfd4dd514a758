#pragma once

#include <glm/vec2.hpp>

namespace qel {

// The area a label lays its text out in (world units, centred on its object), as the kit
// controls size it. An interface beside the text component that implements it. Main thread
// only.
class ITextArea {
public:
    virtual ~ITextArea() = default;
    virtual void SetTextArea(glm::vec2 area) = 0;
};

} // namespace qel
