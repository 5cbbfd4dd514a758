/*
 * Turns a sprite and a local rectangle into textured, tinted triangles in world space. Append
 * chooses one quad, nine slices or tiles and hands each piece to Builder::Quad, which flips it,
 * applies the matrix and adds it to the mesh. Cuts places the slice lines. Nothing here clears the
 * mesh, so its contents stay until the caller empties it.
 */
#include "engine/sdl/render/SpriteGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/vec4.hpp>

namespace qel {

namespace {

struct Builder {
    const glm::mat4& m;
    Colour colour;
    bool flipX;
    bool flipY;
    SpriteGeometry::Mesh& mesh;

    // One quad: local corners and texture coordinates (bottom left, top right).
    void Quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 t0, glm::vec2 t1)
    {
        // Empty pieces, such as the slice of a zero border, are dropped here, so callers need not
        // test for them. The limit keeps indices within 16 bits: 16383 quads make 65532 vertices,
        // and a further quad is left out silently.
        if (p1.x <= p0.x || p1.y <= p0.y || mesh.vertices.size() + 4 > 65535)
            return;
        const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
        const std::array<glm::vec2, 4> ps{{{p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}}};
        const std::array<glm::vec2, 4> ts{{{t0.x, t0.y}, {t1.x, t0.y}, {t1.x, t1.y}, {t0.x, t1.y}}};
        for (int i = 0; i < 4; ++i) {
            glm::vec2 p = ps[i];
            // Positions are mirrored in local space, before the matrix, while texture coordinates
            // stay with their corners, so the image mirrors too. A single flip reverses the
            // winding.
            if (flipX)
                p.x = -p.x;
            if (flipY)
                p.y = -p.y;
            const glm::vec4 w = m * glm::vec4(p, 0.0f, 1.0f);
            mesh.vertices.push_back({glm::vec3(w), ts[i], colour});
        }
        for (std::uint16_t i : {0, 1, 2, 0, 2, 3})
            mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
    }
};

// Splits [a, b] at a + lo and b - hi, shrinking lo and hi in proportion when they overlap.
std::array<float, 4> Cuts(float a, float b, float lo, float hi)
{
    const float span = b - a;
    if (lo + hi > span && lo + hi > 0) {
        // A span of 1 with borders 1 and 3 gives k = 0.25, so both inner cuts land at a + 0.25 and
        // the middle piece vanishes.
        const float k = span / (lo + hi);
        lo *= k;
        hi *= k;
    }
    return {a, a + lo, b - hi, b};
}

} // namespace

void SpriteGeometry::Append(const Sprite& sprite, SpriteDrawMode mode, Rect local, bool flipX, bool flipY,
                            Colour colour, const glm::mat4& localToWorld, Mesh& mesh)
{
    Builder b{localToWorld, colour, flipX, flipY, mesh};
    const glm::vec2 tex = glm::max(glm::vec2(sprite.textureSize), glm::vec2(1.0f));
    const glm::vec2 uv0 = sprite.rect.Min() / tex;
    const glm::vec2 uv1 = sprite.rect.Max() / tex;
    const glm::vec2 p0 = local.Min();
    const glm::vec2 p1 = local.Max();
    if (mode == SpriteDrawMode::Simple || (mode == SpriteDrawMode::Sliced && !sprite.HasBorder())) {
        b.Quad(p0, p1, uv0, uv1);
        return;
    }
    const float ppu = sprite.pixelsPerUnit;
    const glm::vec4 bd = sprite.border; // left, bottom, right, top (pixels)
    // Tiled without borders also comes here: the cuts then fall on the outer edges and the centre
    // cell covers the whole rectangle.
    const auto xs = Cuts(p0.x, p1.x, bd.x / ppu, bd.z / ppu);
    const auto ys = Cuts(p0.y, p1.y, bd.y / ppu, bd.w / ppu);
    const std::array<float, 4> us{uv0.x, uv0.x + bd.x / tex.x, uv1.x - bd.z / tex.x, uv1.x};
    const std::array<float, 4> vs{uv0.y, uv0.y + bd.y / tex.y, uv1.y - bd.w / tex.y, uv1.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const glm::vec2 q0{xs[col], ys[row]};
            const glm::vec2 q1{xs[col + 1], ys[row + 1]};
            const glm::vec2 t0{us[col], vs[row]};
            const glm::vec2 t1{us[col + 1], vs[row + 1]};
            if (mode != SpriteDrawMode::Tiled || row != 1 || col != 1) {
                b.Quad(q0, q1, t0, t1);
                continue;
            }
            // The centre repeats at its own size from its bottom left; the last tile of a row
            // or column is cut short (its texture coordinates with it).
            const glm::vec2 tile = (t1 - t0) * tex / ppu;
            // Borders that use up the sprite leave no centre to repeat, and a zero step would
            // never end the loops below.
            if (tile.x <= 0 || tile.y <= 0)
                continue;
            const glm::vec2 area = q1 - q0;
            const float nx = std::ceil(area.x / tile.x);
            const float ny = std::ceil(area.y / tile.y);
            if (nx * ny > kMaxTiles) {
                b.Quad(q0, q1, t0, t1); // too many: stretched instead
                continue;
            }
            // Repeated adding can stop a hair short of the edge; the tolerance avoids an extra
            // sliver of a tile there.
            for (float y = q0.y; y < q1.y - 1e-6f; y += tile.y) {
                const float h = std::min(tile.y, q1.y - y);
                for (float x = q0.x; x < q1.x - 1e-6f; x += tile.x) {
                    const float w = std::min(tile.x, q1.x - x);
                    b.Quad({x, y}, {x + w, y + h}, t0, t0 + (t1 - t0) * glm::vec2(w / tile.x, h / tile.y));
                }
            }
        }
    }
}

} // namespace qel
