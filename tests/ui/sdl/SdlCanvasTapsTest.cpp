/*
 * Sends scripted taps through the tap controller and the canvas raycaster to a real SDL input
 * field, and checks when that field takes focus. SetUp builds the canvas with one field and steps
 * once, so the listener has already acted on the field when the test begins. The test then tries a
 * direct Select, a tap beside the field and a tap on it, in that order.
 */
#include "engine_sdl/support/SdlTestScene.h"
#include "ui/support/UiTestSupport.h"

#include "engine/sdl/canvas/Canvas.h"
#include "engine/sdl/canvas/Image.h"
#include "engine/sdl/canvas/InputField.h"
#include "engine/sdl/canvas/RectTransform.h"
#include "ui/taps/CanvasRaycaster.h"
#include "ui/taps/UIControlTapListener.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// The real SDL canvas answers the UI's canvas raycaster and its text field is the control the
// tap listener selects: a field the listener keeps non-interactive starts editing only when it
// is tapped.
class SdlCanvasTapsTest : public SdlTestScene {
protected:
    void SetUp() override
    {
        auto context = std::make_unique<GameContext>();
        context->Add<IGameInput>(input);
        GameContext::SetInstance(std::move(context));
        Open({600, 600}, 100);
        engine->CreateObject("Taps").Add<TapController>();
        SceneObject& canvasObject = engine->CreateObject("Canvas");
        canvasObject.Add<Canvas>();
        canvasObject.Add<CanvasRaycaster>();
        SceneObject& fieldObject = engine->CreateObject("Field", &canvasObject.GetTransform());
        fieldObject.GetTransform().SetPosition({0, 1, 0});
        fieldObject.Add<RectTransform>().SetSize({4, 1});
        fieldObject.Add<Image>();
        field = &fieldObject.Add<InputField>();
        fieldObject.Add<UIControlTapListener>();
        engine->Step(1.0f / 60);
    }
    void TearDown() override
    {
        // The engine and its components go first, while the context they were created under is
        // still set.
        engine.reset();
        GameContext::SetInstance(nullptr);
    }
    void Tap(glm::vec2 world)
    {
        // The screen is 600 x 600 at 100 pixels per unit with the world origin in its centre, so
        // (1, 1) becomes pixel (400, 400).
        input->position = {300 + world.x * 100, 300 + world.y * 100, 0};
        // Two held and two released frames let the controller see the press, the hold and the
        // release in separate steps.
        for (bool held : {true, true, false, false}) {
            input->held = held;
            engine->Step(1.0f / 60);
        }
    }

    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    InputField* field = nullptr;
};

TEST_F(SdlCanvasTapsTest, ATapOnTheFieldSelectsItThroughTheCanvasAndNothingElseDoes)
{
    EXPECT_FALSE(field->Interactable()) << "the tap listener holds the field until it is tapped";
    field->Select();
    EXPECT_FALSE(field->IsFocused());

    Tap({0, -2}); // beside the field
    EXPECT_FALSE(field->IsFocused());

    // One unit right of the field's position, but still within its width of 4.
    Tap({1, 1});
    EXPECT_TRUE(field->Interactable());
    EXPECT_TRUE(field->IsFocused());
}

} // namespace
} // namespace qel::test
