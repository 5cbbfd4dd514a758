#pragma once

#include "engine/maths/Bounds.h"
#include "engine/maths/Colour.h"

#include <cstdint>

namespace qel {

// What the tooltips and the height fitter read of a laid-out text beyond ITextComponent and
// ITextStyle: an interface beside the text component that implements it (the drawing side),
// found with SceneObject::Get<ITextLayout>(). Main thread only.
class ITextLayout {
public:
    virtual ~ITextLayout() = default;
    // Forgets the layout; the next read lays the text out again.
    virtual void ClearLayout() = 0;
    // Laid-out characters; 0 while the text has none.
    virtual std::int32_t CharacterCount() = 0;
    // The laid-out lines' box in the text's local units.
    virtual Bounds TextBounds() const = 0;
    virtual Colour TextColour() const = 0;
};

} // namespace qel
