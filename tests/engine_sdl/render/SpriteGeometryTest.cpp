#include "engine/sdl/render/SpriteGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qel::test {
namespace {

// A 100 x 50 px sprite at 100 px per unit with borders of 10 px, in a 200 x 100 px texture.
Sprite Panel()
{
    Sprite s;
    s.texture = TextureHandle{1};
    s.textureSize = {200, 100};
    s.rect = {0, 0, 100, 50};
    s.border = {10, 10, 10, 10};
    return s;
}

struct Extent {
    glm::vec2 min{1e9f}, max{-1e9f}, uvMin{1e9f}, uvMax{-1e9f};
};
Extent Of(const SpriteGeometry::Mesh& m)
{
    Extent e;
    for (const DrawVertex& v : m.vertices) {
        e.min = glm::min(e.min, glm::vec2(v.position));
        e.max = glm::max(e.max, glm::vec2(v.position));
        e.uvMin = glm::min(e.uvMin, v.uv);
        e.uvMax = glm::max(e.uvMax, v.uv);
    }
    return e;
}

TEST(SpriteGeometryTest, ModesMakeOneNineOrTiledQuadsOverTheSpritesTextureRegion)
{
    struct Case {
        const char* name;
        SpriteDrawMode mode;
        Rect local;
        std::size_t quads;
    } cases[] = {
        {"simple", SpriteDrawMode::Simple, {-1, -0.5f, 2, 1}, 1},
        {"sliced", SpriteDrawMode::Sliced, {-1, -0.5f, 2, 1}, 9},
        // Centre region 0.8 x 0.3 units tiled over 2.8 x 0.6: 4 columns (the last cut short)
        // by 2 rows, plus the 8 border pieces.
        {"tiled", SpriteDrawMode::Tiled, {0, 0, 3, 0.8f}, 8 + 4 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteGeometry::Mesh mesh;
        SpriteGeometry::Append(Panel(), c.mode, c.local, false, false, Colour::White(), glm::mat4(1.0f), mesh);
        EXPECT_EQ(mesh.vertices.size(), 4 * c.quads);
        EXPECT_EQ(mesh.indices.size(), 6 * c.quads);
        const Extent e = Of(mesh);
        EXPECT_NEAR(e.min.x, c.local.x, 1e-5f);
        EXPECT_NEAR(e.max.y, c.local.y + c.local.height, 1e-5f);
        EXPECT_NEAR(e.uvMax.x, 0.5f, 1e-5f); // never past the sprite's region
        EXPECT_NEAR(e.uvMax.y, 0.5f, 1e-5f);
        EXPECT_GE(e.uvMin.x, 0.0f);
    }
}

TEST(SpriteGeometryTest, BordersWiderThanTheRectangleShrinkInProportion)
{
    SpriteGeometry::Mesh mesh;
    // 0.1-unit borders on a 0.1-unit wide rectangle: each side gets half.
    SpriteGeometry::Append(Panel(), SpriteDrawMode::Sliced, {0, 0, 0.1f, 1}, false, false, Colour::White(),
                           glm::mat4(1.0f), mesh);
    for (const DrawVertex& v : mesh.vertices)
        EXPECT_TRUE(v.position.x == 0.0f || std::abs(v.position.x - 0.05f) < 1e-6f || std::abs(v.position.x - 0.1f) < 1e-6f)
            << v.position.x;
    EXPECT_EQ(mesh.vertices.size(), 4u * 6); // the empty middle column is left out
}

TEST(SpriteGeometryTest, FlipsMirrorAboutThePivotAndTilingIsBounded)
{
    SpriteGeometry::Mesh mesh;
    SpriteGeometry::Append(Panel(), SpriteDrawMode::Simple, {0, 0, 1, 0.5f}, true, false, Colour::White(),
                           glm::mat4(1.0f), mesh);
    const Extent e = Of(mesh);
    EXPECT_NEAR(e.min.x, -1, 1e-6f);
    EXPECT_NEAR(e.max.x, 0, 1e-6f);
    // The texture's left edge (u = 0) now sits at the right.
    const auto right = std::max_element(mesh.vertices.begin(), mesh.vertices.end(),
                                        [](const DrawVertex& a, const DrawVertex& b) { return a.position.x < b.position.x; });
    EXPECT_NEAR(right->uv.x, 0.0f, 1e-6f);

    Sprite tiny = Panel();
    tiny.border = glm::vec4(0);
    tiny.rect = {0, 0, 1, 1};
    mesh.Clear();
    SpriteGeometry::Append(tiny, SpriteDrawMode::Tiled, {0, 0, 100, 100}, false, false, Colour::White(), glm::mat4(1.0f),
                           mesh);
    EXPECT_EQ(mesh.vertices.size(), 4u); // 10^8 tiles would be too many: one stretched quad
}

} // namespace
} // namespace qel::test
