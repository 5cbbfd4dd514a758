/*
 * Passes text work to one TextBlock, which holds the layout. Bounds, character count and drawing
 * hand it the same area rectangle and screen pixel scale; keep these arguments alike, or the
 * reported box may not match the drawn text.
 */
#include "engine/sdl/render/TextRenderer.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/sdl/render/PixelScale.h"

namespace qel {

Rect TextRenderer::AreaRect() const
{
    // An area of (4, 2) runs from (-2, -1) to (2, 1); a zero area collapses to the origin.
    return {-_area.x * 0.5f, -_area.y * 0.5f, _area.x, _area.y};
}

glm::vec2 TextRenderer::PreferredSize()
{
    return _block.PreferredSize(GetEngine(), _area.x);
}

Bounds TextRenderer::TextBounds() const
{
    const Rect r = _block.LaidOutBounds(GetEngine(), AreaRect(), ScreenPixelsPerUnit(*this));
    return Bounds::FromCenterSize(glm::vec3(r.Center(), 0.0f), glm::vec3(r.Size(), 0.0f));
}

std::int32_t TextRenderer::CharacterCount()
{
    return _block.Layout(GetEngine(), AreaRect(), ScreenPixelsPerUnit(*this)).characterCount;
}

Bounds TextRenderer::WorldBounds() const
{
    return TextBounds().Transformed(GetTransform().LocalToWorld());
}

void TextRenderer::Draw(IRenderer& renderer)
{
    _block.Draw(GetEngine(), renderer, AreaRect(), ScreenPixelsPerUnit(*this), GetTransform().LocalToWorld(), _mesh);
}

void TextRenderer::VisitFields(FieldVisitor& visitor)
{
    Renderer::VisitFields(visitor);
    _block.VisitFields(visitor);
    visitor.Field("fontMaterial", _fontMaterial);
    visitor.Field("area", _area);
}

} // namespace qel
