#pragma once

#include "engine/maths/Bounds.h"
#include "engine/maths/Colour.h"
#include "engine/prefabs/AssetPath.h"

#include <cstdint>

#include <glm/vec2.hpp>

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
    virtual Bounds TextBounds() = 0;
    virtual Colour TextColour() const = 0;
};

// The drawn size of a sprite, beside ISpriteView, for controls that change one side of it.
class ISpriteSize {
public:
    virtual ~ISpriteSize() = default;
    virtual glm::vec2 DrawSize() const = 0;
};

} // namespace qel

namespace qel {

// What a text style sets on a text beyond its colour (ITextStyle): font, font material and
// size. An interface beside the text component that implements it. Main thread only.
class IStyledText {
public:
    virtual ~IStyledText() = default;
    virtual void SetFontMaterial(const AssetPath& material) = 0;
    virtual void SetFontAsset(const AssetPath& font) = 0;
    virtual void SetFontSize(float size) = 0;
};

// The tint of a sprite, beside ISpriteView.
class ISpriteColour {
public:
    virtual ~ISpriteColour() = default;
    virtual Colour SpriteColour() const = 0;
    virtual void SetSpriteColour(Colour colour) = 0;
};

} // namespace qel
