#pragma once

#include "engine/backends/IRenderer.h"
#include "engine/maths/Rect.h"
#include "engine/sdl/resources/Sprite.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

namespace qel {

// How a sprite fills the size it is drawn at: stretched as one quad, as nine slices (corners
// kept, edges and centre stretched), or tiled (corners and edges as sliced, the centre region
// repeated at its own size; a sprite without borders repeats whole).
enum class SpriteDrawMode : std::int32_t { Simple = 0, Sliced = 1, Tiled = 2 };
BOOST_DESCRIBE_ENUM(SpriteDrawMode, Simple, Sliced, Tiled)

// The triangles of a sprite drawn into a local rectangle, transformed to world space: what the
// sprite renderer and the canvas image draw with. Appends to the buffers (they are reused
// between frames). Borders wider than the rectangle shrink in proportion. Tiling stops after
// kMaxTiles tiles (a tiny sprite on a huge area draws a bounded mesh).
struct SpriteGeometry {
    static constexpr int kMaxTiles = 4096;

    struct Mesh {
        std::vector<DrawVertex> vertices;
        std::vector<std::uint16_t> indices;
        void Clear()
        {
            vertices.clear();
            indices.clear();
        }
    };

    // `local`: the rectangle in the object's local units; flips mirror it about the local
    // origin (the pivot).
    static void Append(const Sprite& sprite, SpriteDrawMode mode, Rect local, bool flipX, bool flipY, Colour colour,
                       const glm::mat4& localToWorld, Mesh& mesh);
};

} // namespace qel
