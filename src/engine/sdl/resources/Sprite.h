#pragma once

#include "engine/backends/IRenderer.h"
#include "engine/maths/Rect.h"

#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace qel {

class Engine;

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

} // namespace qel
