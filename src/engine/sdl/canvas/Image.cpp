#include "engine/sdl/canvas/Image.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace qel {

const Sprite& Image::GetSprite() const
{
    if (_loadPending) {
        _loadPending = false;
        _loaded = Sprite::Load(GetEngine(), _sprite.path);
    }
    return _loaded;
}

void Image::SetSprite(AssetPath path)
{
    _sprite = std::move(path);
    _loaded = {};
    _loadPending = !_sprite.Empty();
}

void Image::SetSprite(const Sprite& sprite)
{
    _sprite = {};
    _loaded = sprite;
    _loadPending = false;
}

void Image::Draw(IRenderer& renderer)
{
    const Sprite& s = GetSprite();
    _mesh.Clear();
    SpriteGeometry::Append(s, s ? _type : SpriteDrawMode::Simple, LocalRect(), false, false, Color(),
                           GetTransform().LocalToWorld(), _mesh);
    renderer.DrawTriangles(s.texture, _mesh.vertices, _mesh.indices);
}

void Image::VisitFields(FieldVisitor& visitor)
{
    Graphic::VisitFields(visitor);
    const AssetPath before = _sprite;
    visitor.Field("sprite", _sprite);
    if (_sprite != before)
        SetSprite(_sprite);
    visitor.Field("type", _type);
}

} // namespace qel
