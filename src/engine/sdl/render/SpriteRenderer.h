#pragma once

#include "engine/render/Renderer.h"
#include "engine/sdl/render/SpriteGeometry.h"
#include "engine/sdl/resources/Sprite.h"
#include "engine/views/ISpriteColour.h"
#include "engine/views/ISpriteSize.h"
#include "engine/views/ISpriteView.h"

#include <utility>

namespace qel {

// Draws a sprite as a textured quad (or nine, or tiles) in its object's plane, transformed by
// the object's world matrix, so rotation, non-uniform scale and tint apply. The sprite loads
// by resource path on first use (or is set as a value); its pivot sits at the object's origin.
// In Simple mode the sprite draws at its own size; Sliced and Tiled draw at Size(). Flips
// mirror about the pivot. Without a sprite nothing is drawn. It is the sprite view the UI
// framework drives (ISpriteView, ISpriteSize, ISpriteColour): a draw size set that way draws the
// sprite sliced at that size. Owned by its object like every component; main thread only.
class SpriteRenderer : public Renderer, public ISpriteView, public ISpriteSize, public ISpriteColour {
public:
    // The sprite (loaded when first needed); empty when none is set or it is missing.
    const Sprite& GetSprite() const { return _sprite.Get(GetEngine()); }
    const AssetPath& SpritePath() const { return _sprite.Path(); }
    void SetSprite(AssetPath path) { _sprite.Set(std::move(path)); }
    void SetSprite(const Sprite& sprite) { _sprite.Set(sprite); }

    Colour Color() const { return _color; }
    void SetColor(Colour colour) { _color = colour; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    SpriteDrawMode DrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
    // The drawn size in world units (local, before the object's scale): the sprite's own size in
    // Simple mode, the set size otherwise.
    glm::vec2 Size() const;
    void SetSize(glm::vec2 size) { _size = size; }

    // The drawn rectangle in local units.
    Rect LocalRect() const;
    Bounds WorldBounds() const override;

    // The views' side: ShowSprite sets the sprite by path; SetDrawSize switches a Simple sprite
    // to Sliced (a sprite without borders stretches) and sets the size; DrawSize is Size().
    void ShowSprite(const AssetPath& sprite) override { SetSprite(sprite); }
    void SetDrawSize(glm::vec2 size) override;
    glm::vec2 DrawSize() const override { return Size(); }
    Colour SpriteColour() const override { return _color; }
    void SetSpriteColour(Colour colour) override { _color = colour; }

    void Draw(IRenderer& renderer) override;

    // "sprite", "color", "flipX", "flipY", "drawMode", "size" after the renderer's fields.
    void VisitFields(FieldVisitor& visitor) override;

private:
    SpriteSlot _sprite;
    Colour _color = Colour::White();
    bool _flipX = false;
    bool _flipY = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    glm::vec2 _size{1.0f, 1.0f};

    SpriteGeometry::Mesh _mesh;        // reused between frames
};

} // namespace qel
