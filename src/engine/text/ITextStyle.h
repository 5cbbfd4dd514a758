#pragma once

#include "engine/maths/Colour.h"

#include <glm/vec2.hpp>

namespace qel {

// What the floating texts and popups need of a text beyond its string: its colour and the size
// it wants (world units). An interface beside the text component that implements it;
// SceneObject::Get<ITextStyle>() finds it. Main thread only.
class ITextStyle {
public:
    virtual ~ITextStyle() = default;
    virtual void SetTextColour(Colour colour) = 0;
    virtual glm::vec2 PreferredTextSize() = 0;
};

} // namespace qel
