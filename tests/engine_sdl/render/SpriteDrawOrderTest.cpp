#include "engine/render/Renderer.h"
#include "engine/sdl/render/SpriteRenderer.h"
#include "engine_sdl/support/SdlTestScene.h"

#include <glm/gtc/quaternion.hpp>

namespace qel::test {
namespace {

class SpriteDrawOrderTest : public SdlTestScene {
protected:
    // A white square of `size` units at `position`, tinted.
    SpriteRenderer& Square(std::string name, glm::vec2 position, Colour tint, std::string layer, int order,
                           float size = 2, Transform* parent = nullptr)
    {
        SceneObject& o = engine->CreateObject(std::move(name), parent);
        o.GetTransform().SetPosition({position, 0});
        auto& s = o.Add<SpriteRenderer>();
        s.SetSprite(white);
        s.SetColor(tint);
        s.SetSortingLayerName(std::move(layer));
        s.SetSortingOrder(order);
        o.GetTransform().SetLocalScale({size, size, 1});
        return s;
    }

    void SetUp() override
    {
        Open({480, 480}, 40); // 12 x 12 world units
        white = WhiteSprite();
    }

    Sprite white;
};

// Every pair overlaps at a probe point; the one that must be on top is named first.
TEST_F(SpriteDrawOrderTest, HigherLayerThenGroupThenOrderThenSceneOrderIsOnTop)
{
    const Colour red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, yellow{1, 1, 0, 1};
    const Colour magenta{1, 0, 1, 1}, cyan{0, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1}, orange{1, 0.5f, 0, 1};

    // Layer beats order: red on "AboveAll" order 0 over green on "Default" order 100, although
    // green comes later in the scene.
    Square("red", {-4, 4}, red, "AboveAll", 0);
    Square("green", {-3.5f, 3.5f}, green, "Default", 100);
    // Within a layer the order decides: blue 5 over yellow 3.
    Square("blue", {0, 4}, blue, "Windows", 5);
    Square("yellow", {0.5f, 3.5f}, yellow, "Windows", 3);
    // A sort group draws its members at its own layer and order: magenta's own order -100 counts
    // only inside the group, which sits at "Windows" 10, above cyan at "Windows" 9.
    SceneObject& group = engine->CreateObject("group");
    auto& sortGroup = group.Add<SortGroup>();
    sortGroup.SetSortingLayerName("Windows");
    sortGroup.SetSortingOrder(10);
    Square("magenta", {4, 4}, magenta, "Default", -100, 2, &group.GetTransform());
    Square("cyan", {4.5f, 3.5f}, cyan, "Windows", 9);
    // Same layer and order: the later object in the scene is on top.
    Square("grey", {-4, -1}, grey, "AboveBoard", 2);
    Square("orange", {-3.5f, -1.5f}, orange, "AboveBoard", 2);
    // An unknown layer name counts as "Default" (below "AboveBoard").
    Square("unknown", {0, -1}, blue, "NoSuchLayer", 1000);
    Square("aboveBoard", {0.5f, -1.5f}, green, "AboveBoard", -5);

    Shoot("sprite_draw_order");
    EXPECT_TRUE(Near(At({-3.75f, 3.75f, 0}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At({0.25f, 3.75f, 0}), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At({4.25f, 3.75f, 0}), {255, 0, 255, 255}));
    EXPECT_TRUE(Near(At({-3.75f, -1.25f, 0}), {255, 128, 0, 255}));
    EXPECT_TRUE(Near(At({0.25f, -1.25f, 0}), {0, 255, 0, 255}));
    // The parts that nothing covers show each square's own colour.
    EXPECT_TRUE(Near(At({-2.7f, 2.7f, 0}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At({1.3f, 2.7f, 0}), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(At({5.3f, 2.7f, 0}), {0, 255, 255, 255}));
}

TEST_F(SpriteDrawOrderTest, TintRotationAndNonUniformScaleTransformTheQuad)
{
    auto& tinted = Square("tinted", {-3, 3}, {0.5f, 1, 0.25f, 1}, "Default", 0);
    (void)tinted;
    // A 2 x 2 square turned 45 degrees reaches 1.41 units along the axes.
    auto& turned = Square("turned", {3, 3}, Colour::White(), "Default", 0);
    turned.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    // Stretched to 4 x 1 (the white sprite is 1 unit square).
    auto& stretched = Square("stretched", {0, -3}, Colour::White(), "Default", 0);
    stretched.GetTransform().SetLocalScale({4, 1, 1});
    // Half transparent red over white.
    Square("under", {3, -3}, Colour::White(), "Default", 0);
    Square("over", {3, -3}, {1, 0, 0, 0.5f}, "Default", 1);

    Shoot("sprite_tint_transform");
    EXPECT_TRUE(Near(At({-3, 3, 0}), {128, 255, 64, 255}));
    EXPECT_TRUE(Near(At({3, 3 + 1.3f, 0}), {255, 255, 255, 255}));  // a corner now points up
    EXPECT_TRUE(Near(At({3 + 0.9f, 3 + 0.9f, 0}), {0, 0, 0, 255})); // the old corner is empty
    EXPECT_TRUE(Near(At({1.8f, -3, 0}), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At({0, -3.7f, 0}), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(At({3, -3, 0}), {255, 128, 128, 255}));
    // Bounds follow the transform: the turned square's box is 2.83 wide.
    EXPECT_NEAR(turned.WorldBounds().Size().x, 2.828f, 0.01f);
    EXPECT_NEAR(stretched.WorldBounds().Size().x, 4.0f, 0.01f);
}

// The shipped popup panel (128 px, 100 px per unit, borders of 44 px with a 6 px rim) drawn at
// 4 x 1.6 units: sliced, the rim keeps its width; stretched, it widens with the sprite.
TEST_F(SpriteDrawOrderTest, SlicedSpriteKeepsItsBordersWhereASimpleOneStretchesThem)
{
    auto make = [&](std::string name, glm::vec2 at, SpriteDrawMode mode) -> SpriteRenderer& {
        SceneObject& o = engine->CreateObject(std::move(name));
        o.GetTransform().SetPosition({at, 0});
        auto& s = o.Add<SpriteRenderer>();
        s.SetSprite(AssetPath{"UI/popup"});
        s.SetDrawMode(mode);
        s.SetSize({4, 1.6f});
        return s;
    };
    auto& sliced = make("sliced", {0, 3}, SpriteDrawMode::Sliced);
    auto& simple = make("simple", {0, -3}, SpriteDrawMode::Simple);
    auto& stretched = make("stretched", {0, -0.2f}, SpriteDrawMode::Simple);
    stretched.GetTransform().SetLocalScale({4 / 1.28f, 1.6f / 1.28f, 1});

    ASSERT_TRUE(sliced.GetSprite());
    EXPECT_EQ(sliced.GetSprite().border, glm::vec4(44));
    EXPECT_EQ(sliced.Size(), glm::vec2(4, 1.6f));
    EXPECT_NEAR(simple.Size().x, 1.28f, 1e-5f); // simple mode draws at the sprite's own size

    Shoot("sprite_sliced");
    const Rgba fill{240, 232, 214, 255};
    const Rgba rim{90, 70, 50, 255};
    // 40 px per unit: the rim is 6 / 100 units = 2.4 px wide on the sliced panel, 7.5 px on the
    // stretched one; 4 px in from the left edge is the fill on one and the rim on the other.
    const float in = 4.0f / 40;
    EXPECT_TRUE(Near(At({-2 + in, 3, 0}), fill, 10));
    EXPECT_TRUE(Near(At({-2 + in, -0.2f, 0}), rim, 10));
    EXPECT_TRUE(Near(At({0, 3, 0}), fill, 10));
    // The nine pieces meet without a seam: every pixel on a row and a column through the fill,
    // across the piece edges 44 / 100 units in from each side, is the fill.
    for (float x = -2 + 0.2f; x <= 2 - 0.2f; x += 1.0f / 40)
        EXPECT_TRUE(Near(At({x, 3, 0}), fill, 10)) << "seam at x " << x;
    for (float y = 3 - 0.8f + 0.2f; y <= 3 + 0.8f - 0.2f; y += 1.0f / 40)
        EXPECT_TRUE(Near(At({1.5f, y, 0}), fill, 10)) << "seam at y " << y;
    // The rounded corner stays round and transparent at the very corner.
    EXPECT_TRUE(Near(At({-2 + 0.02f, 3 + 0.78f, 0}), {0, 0, 0, 255}, 10));
}

} // namespace
} // namespace qel::test
