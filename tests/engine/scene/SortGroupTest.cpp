#include "engine/support/EngineTestSupport.h"

#include "engine/camera/Camera.h"
#include "engine/fakes/FakeRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

std::vector<std::string>* drawLog = nullptr;

// Draws nothing but its object's name into the log; a unit box at its object.
class NameRenderer final : public Renderer {
public:
    Bounds WorldBounds() const override { return Bounds{GetTransform().Position(), glm::vec3(0.5f, 0.5f, 0)}; }
    void Draw(IRenderer&) override { drawLog->push_back(Owner().Name()); }
};

class SortGroupTest : public ::testing::Test, protected EngineFixture {
protected:
    SortGroupTest()
    {
        drawLog = &drawn;
        cameraObject = &engine->CreateObject("camera");
        cameraObject->Add<Camera>();
    }
    ~SortGroupTest() override { drawLog = nullptr; }
    NameRenderer& Draws(const char* name, Transform* parent, std::int32_t order = 0, const char* layer = "Default")
    {
        NameRenderer& r = engine->CreateObject(name, parent).Add<NameRenderer>();
        r.SetSortingOrder(order);
        r.SetSortingLayerName(layer);
        return r;
    }
    SortGroup& Group(const char* name, Transform* parent, std::int32_t order, const char* layer = "Default")
    {
        SortGroup& g = engine->CreateObject(name, parent).Add<SortGroup>();
        g.SetSortingOrder(order);
        g.SetSortingLayerName(layer);
        return g;
    }
    std::vector<std::string> Frame()
    {
        drawn.clear();
        engine->Render();
        return drawn;
    }
    std::vector<std::string> drawn;
    SceneObject* cameraObject = nullptr;
};

// A hand of cards: the hand is one group on its layer, each card a group ordered inside it, a
// loose renderer of the hand between them by its order; the hand moves between layers as a whole.
TEST_F(SortGroupTest, GroupsInsideAGroupSortAsUnitsWithinItAndTheOuterGroupSwitchesLayer)
{
    SortGroup& hand = Group("hand", nullptr, 0, "Windows");
    Transform& h = hand.GetTransform();
    Transform& cardA = Group("cardA", &h, 1200, "FloatingText").GetTransform();
    Draws("a2", &cardA, 5);
    Draws("a1", &cardA, 0, "AboveAll"); // a layer inside a group does not take it out
    Transform& cardB = Group("cardB", &h, 1100).GetTransform();
    Draws("b1", &cardB, 9);
    Draws("loose", &h, 1150);
    Draws("board effect", nullptr, 0, "AboveBoard");
    EXPECT_THAT(Frame(), ::testing::ElementsAre("board effect", "b1", "loose", "a1", "a2"));

    hand.SetSortingLayerName("AboveBoard");
    hand.SetSortingOrder(-1);
    EXPECT_THAT(Frame(), ::testing::ElementsAre("b1", "loose", "a1", "a2", "board effect"));

    hand.SetEnabled(false); // no hand group: the cards stand alone on their own layers
    EXPECT_THAT(Frame(), ::testing::ElementsAre("b1", "loose", "board effect", "a1", "a2"));
}

TEST_F(SortGroupTest, ObjectsUnderTheCameraGoWhereItGoesWithTheirWorldBounds)
{
    NameRenderer& overlay = Draws("overlay", &cameraObject->GetTransform());
    overlay.GetTransform().SetLocalPosition({0, 0, 10});
    cameraObject->GetTransform().SetPosition({3, -2, -10});
    const Bounds bounds = overlay.WorldBounds();
    EXPECT_EQ(bounds.center, glm::vec3(3, -2, 0));
    EXPECT_EQ(bounds.Size(), glm::vec3(1, 1, 0));
    EXPECT_THAT(Frame(), ::testing::ElementsAre("overlay"));
}

} // namespace
} // namespace qel::test
