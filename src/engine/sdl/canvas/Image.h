#pragma once

#include "engine/prefabs/AssetPath.h"
#include "engine/sdl/canvas/Graphic.h"
#include "engine/sdl/render/SpriteGeometry.h"
#include "engine/sdl/resources/Sprite.h"

namespace qel {

// A canvas image: a sprite stretched, sliced or tiled into its rectangle and tinted with the
// graphic's colour; without a sprite a plain rectangle of that colour. Main thread only.
class Image : public Graphic {
public:
    const Sprite& GetSprite() const;
    const AssetPath& SpritePath() const { return _sprite; }
    void SetSprite(AssetPath path);
    void SetSprite(const Sprite& sprite);
    SpriteDrawMode Type() const { return _type; }
    void SetType(SpriteDrawMode type) { _type = type; }

    void Draw(IRenderer& renderer) override;

    // "sprite", "type" after the graphic's fields.
    void VisitFields(FieldVisitor& visitor) override;

private:
    AssetPath _sprite;
    SpriteDrawMode _type = SpriteDrawMode::Simple;
    mutable Sprite _loaded;
    mutable bool _loadPending = false;
    SpriteGeometry::Mesh _mesh;
};

} // namespace qel
