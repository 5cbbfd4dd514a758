/*
 * Rebuilds the image's mesh on every draw from the current sprite, rectangle, colour and matrix,
 * so changes to them need no notification.
 */
#include "engine/sdl/canvas/Image.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace qel {

void Image::Draw(IRenderer& renderer)
{
    const Sprite& s = GetSprite();
    _mesh.Clear();
    // Without a sprite the authored mode is passed over and the rectangle is drawn as Simple.
    SpriteGeometry::Append(s, s ? _type : SpriteDrawMode::Simple, LocalRect(), false, false, Color(),
                           GetTransform().LocalToWorld(), _mesh);
    renderer.DrawTriangles(s.texture, _mesh.vertices, _mesh.indices);
}

void Image::VisitFields(FieldVisitor& visitor)
{
    Graphic::VisitFields(visitor);
    _sprite.VisitField(visitor, "sprite");
    visitor.Field("type", _type);
}

} // namespace qel
