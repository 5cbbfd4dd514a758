/*
 * Checks how hits on a canvas join the collider hits that the tap dispatcher chooses from, and how
 * a selectable control reacts to taps. The fixture puts a fake canvas and the real raycaster on
 * one object, and the tests list the hit objects by hand. After a frame they read the dispatcher's
 * topmost listener, or the state of the fake field.
 */
#include "ui/support/UiTestSupport.h"

#include "ui/taps/CanvasRaycaster.h"
#include "engine/views/ICanvasGraphicRaycaster.h"
#include "ui/taps/UIControlTapListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;

// A canvas whose hit test reports the graphics a test lists, wherever the pointer is.
class FakeCanvas final : public Component, public ICanvasGraphicRaycaster {
public:
    std::vector<SceneObject*> hits;
    // Assigns instead of appending, so whatever the caller's list held is replaced.
    void GraphicRaycast(glm::vec2, std::vector<SceneObject*>& results) override { results = hits; }
};

// Counts selections and keeps the last interactable value. It starts interactable, so finding it
// off later proves that the tap listener switched it off.
class FakeField final : public Component, public ISelectableControl {
public:
    void SetInteractable(bool value) override { interactable = value; }
    void Select() override { ++selected; }
    bool interactable = true;
    int selected = 0;
};

class CanvasTapsTest : public ::testing::Test, protected UiFixture {
protected:
    CanvasTapsTest()
    {
        SceneObject& canvasObject = engine->CreateObject("Canvas");
        canvas = &canvasObject.Add<FakeCanvas>();
        raycaster = &canvasObject.Add<CanvasRaycaster>();
        Frame(); // it registers when it starts
    }
    // A listener on the canvas with a graphic child the hit test reports.
    Probe& CanvasProbe(const char* name, double priority = 0)
    {
        SceneObject& o = engine->CreateObject(name, &canvas->GetTransform());
        Probe& p = o.Add<Probe>();
        p.log = &events;
        p.SetTouchPriority(priority);
        // The hit is the child graphic, not the object with the probe, so the raycaster has to
        // climb to the parent to find a listener.
        canvas->hits.push_back(&engine->CreateObject("Graphic", &o.GetTransform()));
        return p;
    }
    FakeCanvas* canvas = nullptr;
    CanvasRaycaster* raycaster = nullptr;
};

TEST_F(CanvasTapsTest, CanvasHitsStandForTheirNearestListenerAfterTheColliderHits)
{
    Probe& onCanvas = CanvasProbe("Panel", 1);
    canvas->hits.push_back(&engine->CreateObject("Backdrop", &canvas->GetTransform())); // no listener above it
    input->position = Screen({0, 0});
    Frame();
    EXPECT_EQ(taps->TopMost(), &onCanvas);

    // Both priorities are 1, so the order of the hits decides.
    Probe& collider = AddProbe("Collider", {0, 0}, {2, 2}, 1);
    Frame();
    EXPECT_EQ(taps->TopMost(), &collider) << "equal priority: collider hits come first";

    // The list already holds both objects, so the canvas hit on "Panel" must add nothing.
    std::vector<SceneObject*> frame{&collider.Owner(), &onCanvas.Owner()};
    raycaster->PerformRaycast({0, 0, 0}, frame);
    EXPECT_THAT(frame, ElementsAre(&collider.Owner(), &onCanvas.Owner())) << "no object twice";
}

TEST_F(CanvasTapsTest, DisabledCanvasRaycasterLeavesTheDispatcher)
{
    Probe& onCanvas = CanvasProbe("Panel");
    input->position = Screen({0, 0});
    raycaster->SetEnabled(false);
    Frame();
    EXPECT_EQ(taps->TopMost(), nullptr);
    raycaster->SetEnabled(true);
    Frame();
    EXPECT_EQ(taps->TopMost(), &onCanvas);
}

// A short tap selects the field, while a long press runs the click action and leaves the selection
// count alone.
TEST_F(CanvasTapsTest, TextFieldIsSelectedByATapAndIdleOtherwise)
{
    SceneObject& o = engine->CreateObject("Name", &canvas->GetTransform());
    FakeField& field = o.Add<FakeField>();
    UIControlTapListener& listener = o.Add<UIControlTapListener>();
    int actions = 0;
    listener.ClickEvent = [&] { ++actions; };
    // Here the hit object carries the listener itself, so no climb to a parent is needed.
    canvas->hits = {&o};
    EXPECT_FALSE(field.interactable) << "it reacts only through the dispatcher";

    Tap(Screen({0, 0}));
    EXPECT_TRUE(field.interactable);
    EXPECT_EQ(field.selected, 1);
    // The tap was spent on selecting the field, so the click action did not run.
    EXPECT_EQ(actions, 0);

    listener.OnDeselect();
    // Deselecting does not switch the field off at once; that waits for the next frame.
    EXPECT_TRUE(field.interactable);
    Frame();
    EXPECT_FALSE(field.interactable) << "a frame after the deselect";

    // Six held frames of 0.05 s make this a long press, against the two frames of the tap above.
    for (int i = 0; i < 6; ++i)
        Hold(Screen({0, 0}));
    Release();
    EXPECT_EQ(actions, 1) << "a long press runs the click action instead";
    EXPECT_EQ(field.selected, 1);
}

} // namespace
} // namespace qel::test
