/*
 * Works out a sprite's size, rectangle and bounds, and draws it through SpriteGeometry. Size()
 * feeds LocalRect(), which feeds both WorldBounds() and Draw(), so a change of mode, size or pivot
 * reaches them all.
 */
#include "engine/sdl/render/SpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace qel {

void SpriteRenderer::SetDrawSize(glm::vec2 size)
{
    // Size() ignores _size in Simple mode while a sprite is present, so the new size would not
    // show without this switch.
    if (_drawMode == SpriteDrawMode::Simple)
        _drawMode = SpriteDrawMode::Sliced;
    _size = size;
}

glm::vec2 SpriteRenderer::Size() const
{
    if (_drawMode == SpriteDrawMode::Simple) {
        const Sprite& s = GetSprite();
        return s ? s.Size() : _size;
    }
    return _size;
}

Rect SpriteRenderer::LocalRect() const
{
    const Sprite& s = GetSprite();
    const glm::vec2 size = Size();
    const glm::vec2 pivot = s ? s.pivot : glm::vec2(0.5f);
    // Pivot (0.5, 0) with size (2, 4) gives a minimum of (-1, 0): the origin sits midway along the
    // bottom edge.
    const glm::vec2 min = -pivot * size;
    return {min.x, min.y, size.x, size.y};
}

Bounds SpriteRenderer::WorldBounds() const
{
    const Rect r = LocalRect();
    return Bounds::FromCenterSize(glm::vec3(r.Center(), 0.0f), glm::vec3(r.Size(), 0.0f))
        .Transformed(GetTransform().LocalToWorld());
}

void SpriteRenderer::Draw(IRenderer& renderer)
{
    const Sprite& s = GetSprite();
    if (!s)
        return;
    // Append only adds, so the previous frame's triangles must go first.
    _mesh.Clear();
    SpriteGeometry::Append(s, _drawMode, LocalRect(), _flipX, _flipY, _color, GetTransform().LocalToWorld(), _mesh);
    renderer.DrawTriangles(s.texture, _mesh.vertices, _mesh.indices);
}

void SpriteRenderer::VisitFields(FieldVisitor& visitor)
{
    Renderer::VisitFields(visitor);
    _sprite.VisitField(visitor, "sprite");
    visitor.Field("color", _color);
    visitor.Field("flipX", _flipX);
    visitor.Field("flipY", _flipY);
    visitor.Field("drawMode", _drawMode);
    visitor.Field("size", _size);
}

} // namespace qel
