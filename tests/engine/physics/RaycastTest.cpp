/*
 * Checks the path from a screen point through the camera's ray to the colliders it meets. The
 * fixture sets up one portrait screen and one orthographic camera, and the tests place boxes in
 * front of it and compare the hits by name and order. The first test pins the camera mapping that
 * the others rely on when they aim at the screen centre (540, 960).
 */
#include "engine/support/EngineTestSupport.h"

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

namespace qel::test {
namespace {

// A renderer that draws nothing: it only gives its object a place in the draw order.
class Marker : public Renderer {
public:
    Bounds WorldBounds() const override { return {}; }
    void Draw(IRenderer&) override {}
};

class RaycastTest : public ::testing::Test, protected EngineFixture {
protected:
    // Half a height of 9.6 units over 1920 pixels gives 100 pixels per unit, so the view spans x
    // from -5.4 to 5.4. The camera stands at z -10 and looks towards positive z, so a smaller z is
    // nearer.
    RaycastTest()
    {
        engine->GetScreen().SetSize(1080, 1920);
        SceneObject& cameraObject = engine->CreateObject("camera");
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &cameraObject.Add<Camera>();
        camera->SetOrthographicSize(9.6f);
    }
    // An empty layer name leaves out the Marker, so the box has a collider but no place in the
    // draw order.
    BoxCollider2D& Box2D(const char* name, glm::vec3 position, std::string layer = "", int order = 0)
    {
        SceneObject& o = engine->CreateObject(name);
        o.GetTransform().SetLocalPosition(position);
        if (!layer.empty()) {
            Marker& m = o.Add<Marker>();
            m.SetSortingLayerName(layer);
            m.SetSortingOrder(order);
        }
        return o.Add<BoxCollider2D>();
    }
    // Returns the names of the hit objects in the order the query gave them. The query fills the
    // first n entries of a fixed array; the entries after them have no collider to follow.
    std::vector<std::string> Hits2D(glm::vec2 screen)
    {
        std::array<RaycastHit2D, Physics::MaxHits> hits{};
        const int n = engine->GetPhysics().GetRayIntersectionAll(camera->ScreenPointToRay(screen), hits);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            names.push_back(hits[static_cast<std::size_t>(i)].collider->Owner().Name());
        return names;
    }
    Camera* camera = nullptr;
};

TEST_F(RaycastTest, CameraOfHalfHeight9point6MapsThePortraitScreen)
{
    EXPECT_EQ(engine->MainCamera(), camera);
    // The third number is the distance from the camera: 10 units ahead of z -10 is the plane z 0.
    const glm::vec3 centre = camera->ScreenToWorldPoint({540, 960, 10});
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-5f);
    const glm::vec3 low = camera->ViewportToWorldPoint({0, 0, 10});
    const glm::vec3 high = camera->ViewportToWorldPoint({1, 1, 10});
    EXPECT_NEAR(low.x, -5.4f, 1e-5f);
    EXPECT_NEAR(low.y, -9.6f, 1e-5f);
    EXPECT_NEAR(high.x, 5.4f, 1e-5f);
    EXPECT_NEAR(high.y, 9.6f, 1e-5f);
    const glm::vec3 back = camera->WorldToScreenPoint({5.4f, -9.6f, 0.0f});
    EXPECT_NEAR(back.x, 1080.0f, 1e-3f);
    EXPECT_NEAR(back.y, 0.0f, 1e-3f);
    EXPECT_NEAR(back.z, 10.0f, 1e-4f);
    // The matrix gives the same pixels as WorldToScreenPoint, here without dividing by w.
    const glm::vec4 viaMatrix = camera->WorldToScreenMatrix() * glm::vec4(5.4f, -9.6f, 0.0f, 1.0f);
    EXPECT_NEAR(viaMatrix.x, 1080.0f, 1e-3f);
    EXPECT_NEAR(viaMatrix.y, 0.0f, 1e-3f);
}

TEST_F(RaycastTest, HitsComeNearestFirstThenTopmostInDrawOrder)
{
    Box2D("far", {0, 0, 5});
    Box2D("bottomLayer", {0, 0, 0}, "Default", 100);
    Box2D("topLayer", {0, 0, 0}, "Windows", 0);
    Box2D("laterInScene", {0, 0, 0}, "Windows", 0);
    Box2D("undrawn", {0, 0, 0});
    Box2D("near", {0, 0, -1});
    Box2D("elsewhere", {3, 3, 0});
    // Distance decides first: -1, then the four boxes at 0, then 5. Among those four the layer
    // outweighs the order number, so "Windows" at 0 beats "Default" at 100; on a tie the object
    // created later comes first, and one that is not drawn comes last. The ray misses "elsewhere".
    EXPECT_THAT(Hits2D({540, 960}), ::testing::ElementsAre("near", "laterInScene", "topLayer", "bottomLayer", "undrawn", "far"));
}

TEST_F(RaycastTest, AtMostTenHitsAndOnlyLiveCollidersCount)
{
    // Twelve boxes lie behind one another at z 0 to 11, two more than a query reports.
    for (int i = 0; i < 12; ++i)
        Box2D(("box" + std::to_string(i)).c_str(), {0, 0, static_cast<float>(i)});
    EXPECT_EQ(Hits2D({540, 960}).size(), 10u);
    EXPECT_EQ(Hits2D({540, 960}).front(), "box0");

    // The camera is spared because Hits2D needs it for its ray.
    for (const auto& root : engine->Scenes().ActiveScene().RootObjects())
        if (root->Name() != "box0" && root->Name() != "box1" && root->Name() != "camera")
            root->Destroy();
    engine->Step(0.1f);
    // The constructor created the camera first, so the roots are now camera, box0 and box1, and
    // index 2 is box1.
    BoxCollider2D* box1 = engine->Scenes().ActiveScene().RootObjects()[2]->Get<BoxCollider2D>();
    box1->SetEnabled(false);
    EXPECT_THAT(Hits2D({540, 960}), ::testing::ElementsAre("box0"));
    box1->SetEnabled(true);
    EXPECT_THAT(Hits2D({540, 960}), ::testing::ElementsAre("box0", "box1"));
}

TEST_F(RaycastTest, BoxCollidersRespectSizeOffsetRotationAnd3DBoxesAreFound)
{
    BoxCollider2D& wide = Box2D("wide", {0, 0, 0});
    wide.SetSize({4, 1});
    wide.SetOffset({1, 0});
    // Size 4 by 1 moved by 1 covers x from -1 to 3 and y from -0.5 to 0.5, so 2.9 is inside and
    // -1.1 is outside.
    EXPECT_TRUE(wide.OverlapPoint({2.9f, 0.4f, 0}));
    EXPECT_FALSE(wide.OverlapPoint({-1.1f, 0, 0}));
    // A quarter turn carries the offset along: the box now covers y from -1 to 3 and x from -0.5
    // to 0.5, and its world bounds swap width and height.
    wide.GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(wide.OverlapPoint({0, 2.9f, 0}));
    const Bounds b = wide.WorldBounds();
    EXPECT_NEAR(b.Size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.Size().y, 4.0f, 1e-5f);

    SceneObject& cube = engine->CreateObject("cube");
    cube.GetTransform().SetLocalPosition({0, 0, 2});
    BoxCollider3D& box = cube.Add<BoxCollider3D>();
    box.SetSize({2, 2, 2});
    std::array<RaycastHit3D, Physics::MaxHits> hits{};
    // The turned 2D box also lies on this ray, yet the count is 1: the 3D query reports 3D
    // colliders only.
    ASSERT_EQ(engine->GetPhysics().RaycastAll(camera->ScreenPointToRay({540, 960}), hits), 1);
    EXPECT_EQ(hits[0].collider, &box);
    // A cube of size 2 centred at z 2 has its front face at z 1, where the ray enters.
    EXPECT_NEAR(hits[0].point.z, 1.0f, 1e-4f);
    EXPECT_EQ(engine->GetPhysics().RaycastAll(camera->ScreenPointToRay({0, 0}), hits), 0);
}

} // namespace
} // namespace qel::test
