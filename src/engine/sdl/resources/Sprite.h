#pragma once

#include "engine/backends/IRenderer.h"
#include "engine/maths/Rect.h"
#include "engine/prefabs/AssetPath.h"

#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace qel {

class Engine;
class FieldVisitor;

// A drawable region of a texture with what it needs to be placed: pixels per world unit, the
// pivot (0..1 over the region, the point that sits at its object's origin) and the nine-slice
// borders (left, bottom, right, top, in pixels). A plain value; the texture belongs to the
// renderer backend. An empty sprite (no texture) draws nothing.
struct Sprite {
    TextureHandle texture;
    glm::ivec2 textureSize{0, 0};
    Rect rect;                   // pixels of the texture, origin at its bottom left
    float pixelsPerUnit = 100;
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec4 border{0.0f};      // left, bottom, right, top

    explicit operator bool() const { return static_cast<bool>(texture); }
    // The region's size in world units.
    glm::vec2 Size() const { return rect.Size() / pixelsPerUnit; }
    bool HasBorder() const { return border != glm::vec4(0.0f); }

    // The sprite at a resource path: the texture through the engine's renderer, and the
    // optional sidecar "<path>.json" through its asset source ({"pixelsPerUnit": 100,
    // "pivot": [0.5, 0.5], "border": [l, b, r, t], "rect": [x, y, w, h]}, each key optional).
    // A missing texture gives an empty sprite; a malformed sidecar or out-of-range values are
    // written to the engine log as a warning and the defaults kept.
    static Sprite Load(Engine& engine, std::string_view path);
};

// The sprite field of a drawing component: a resource path loaded when the sprite is first
// needed, or a sprite set as a value. Part of its component; main thread only.
class SpriteSlot {
public:
    // The sprite, loaded through `engine` on first use after the path changed; empty when none
    // is set or it is missing.
    const Sprite& Get(Engine& engine) const;
    const AssetPath& Path() const { return _path; }
    void Set(AssetPath path);
    void Set(const Sprite& sprite);
    // The path as the authored field `name`; a changed path loads again.
    void VisitField(FieldVisitor& visitor, std::string_view name);

private:
    AssetPath _path;
    mutable Sprite _loaded;
    mutable bool _loadPending = false; // _path changed since _loaded was loaded
};

} // namespace qel
