#pragma once

#include "engine/sdl/canvas/Graphic.h"
#include "engine/sdl/render/SpriteGeometry.h"
#include "engine/sdl/resources/Sprite.h"

#include <utility>

namespace qel {

// A canvas image: a sprite stretched, sliced or tiled into its rectangle and tinted with the
// graphic's colour; without a sprite a plain rectangle of that colour. Main thread only.
class Image : public Graphic {
public:
    const Sprite& GetSprite() const { return _sprite.Get(GetEngine()); }
    const AssetPath& SpritePath() const { return _sprite.Path(); }
    void SetSprite(AssetPath path) { _sprite.Set(std::move(path)); }
    void SetSprite(const Sprite& sprite) { _sprite.Set(sprite); }
    SpriteDrawMode Type() const { return _type; }
    void SetType(SpriteDrawMode type) { _type = type; }

    void Draw(IRenderer& renderer) override;

    // "sprite", "type" after the graphic's fields.
    void VisitFields(FieldVisitor& visitor) override;

private:
    SpriteSlot _sprite;
    SpriteDrawMode _type = SpriteDrawMode::Simple;
    SpriteGeometry::Mesh _mesh;
};

} // namespace qel
