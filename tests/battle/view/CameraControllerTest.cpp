/*
 * Drives the camera controller and the custom game panel on an engine with probe components in
 * place of sprites and texts. The camera tests step the engine by sixtieths of a second and read
 * the fitted size and the fade colour; the panel tests switch the menu mode and the debug flag
 * between steps. In both, RefSetter fills the component's references before the first step, in the
 * way a loaded prefab would.
 */
#include "battle/BattleComponents.h"
#include "battle/view/CameraController.h"
#include "battle/view/CustomGameUI.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/fakes/MemoryAssetSource.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "engine/views/ISpriteColour.h"

#include <gtest/gtest.h>

#include <vector>

namespace qel::test {
namespace {

// A renderer of a fixed world size, standing in for the board sprite.
class BoundsProbe final : public Renderer {
public:
    // Changed by the fixture and the tests to set what the camera has to fit.
    glm::vec2 size{10.0f, 20.0f};
    Bounds WorldBounds() const override { return Bounds::FromCenterSize(glm::vec3(0.0f), glm::vec3(size, 0.0f)); }
    void Draw(IRenderer&) override {}
};

// The full-screen fade sprite: its colour, and every colour it was given.
class FadeProbe final : public Component, public ISpriteColour {
public:
    Colour SpriteColour() const override { return colour; }
    void SetSpriteColour(Colour c) override
    {
        colour = c;
        ++changes;
    }
    Colour colour = Colour::Clear();
    // Counts every write, even one that sets the colour already there, so a test can tell no fade
    // from a fade that ended in the same colour.
    int changes = 0;
};

// A text component that only stores its string, read by the panel as its token field.
class TextProbe final : public Component, public ITextComponent {
public:
    const std::string& Text() const override { return text; }
    void SetText(std::string t) override { text = std::move(t); }
    std::string text;
};

// The size is half the visible height in world units. On a 1080 x 1920 screen a 10 x 14 sprite is
// limited by its width: 10 / 2 / (1080 / 1920) = 8.8889. On 1920 x 1080 it is limited by its
// height: 14 / 2 = 7. With equal aspects both ways give 5, whatever the pixel count.
TEST(CameraFitTest, TheSpriteFitsNarrowWideAndEqualScreens)
{
    struct Case {
        const char* name;
        float w, h, bx, by, size;
    };
    for (const Case c : {Case{"narrower screen shows the whole width", 1080, 1920, 10, 14, 8.8888893f},
                         Case{"wider screen fills the height", 1920, 1080, 10, 14, 7.0f},
                         Case{"equal aspect", 1000, 2000, 5, 10, 5.0f}, Case{"equal aspect, scaled", 500, 1000, 5, 10, 5.0f}})
        EXPECT_NEAR(CameraController::FitSize(c.w, c.h, c.bx, c.by), c.size, 1e-4f) << c.name;
}

// Builds a portrait screen, a board sprite and a camera with its controller, and steps once so
// that each test begins with a fitted camera.
class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest()
    {
        auto source = std::make_unique<MemoryAssetSource>();
        // Kept as a plain pointer because the source itself moves into the engine, which owns it
        // from then on.
        assets = source.get();
        EngineBackends backends;
        backends.assets = std::move(source);
        engine = std::make_unique<Engine>(std::move(backends));
        RegisterBattleComponents(engine->Components());
        // Small scenes for the load test; their names decide whether the fade runs.
        assets->Set("scenes/LoadingScene.json", R"({"objects": [{"name": "Spinner"}]})");
        assets->Set("scenes/MainMenu.json", R"({"objects": [{"name": "Menu"}]})");
        engine->GetScreen().SetSize(1080, 1920);
        SceneObject& board = engine->CreateObject("board");
        sprite = &board.Add<BoundsProbe>();
        sprite->size = {10, 14};
        cameraObject = &engine->CreateObject("camera");
        camera = &cameraObject->Add<Camera>();
        // The fade sprite hangs under the camera, so it goes where the camera goes.
        SceneObject& fadeObject = engine->CreateObject("fade", &cameraObject->GetTransform());
        fade = &fadeObject.Add<FadeProbe>();
        controller = &cameraObject->Add<CameraController>();
        // The scene wires the two references; here through the field visitor as a prefab would.
        SetRefs(board, fadeObject);
        // The controller starts in this step, so both references have to be set by now.
        engine->Step(1.0f / 60.0f);
    }
    // Defined below RefSetter, whose full definition it needs.
    void SetRefs(SceneObject& board, SceneObject& fadeObject);
    // Steps of 1/60 s, so the 0.1 s fades in these tests take six frames.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            engine->Step(1.0f / 60.0f);
    }
    MemoryAssetSource* assets = nullptr;
    // Owns the scene objects and components that the other pointers refer to.
    std::unique_ptr<Engine> engine;
    BoundsProbe* sprite = nullptr;
    FadeProbe* fade = nullptr;
    SceneObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    CameraController* controller = nullptr;
};

// Points the controller's reference fields at the board sprite and the fade object.
class RefSetter final : public FieldVisitor {
public:
    RefSetter(SceneObject& board, SceneObject& fade) : _board(board), _fade(fade) {}
    // Only references are written; the visits for other kinds of field are empty and leave the
    // component's own values.
    void Visit(std::string_view, bool&) override {}
    void Visit(std::string_view, std::int32_t&) override {}
    void Visit(std::string_view, std::int64_t&) override {}
    void Visit(std::string_view, float&) override {}
    void Visit(std::string_view, double&) override {}
    void Visit(std::string_view, std::string&) override {}
    void Visit(std::string_view, glm::vec2&) override {}
    void Visit(std::string_view, glm::vec3&) override {}
    void Visit(std::string_view, glm::vec4&) override {}
    void Visit(std::string_view, glm::quat&) override {}
    void Visit(std::string_view, Colour&) override {}
    void Visit(std::string_view, AssetPath&) override {}
    void VisitEnum(std::string_view, EnumAccess&) override {}
    void VisitList(std::string_view, ListAccess&) override {}
    void VisitRecord(std::string_view, RecordAccess&) override {}
    // Gives the board to the field "scaleToShow" and the fade object to any other reference,
    // whatever its name.
    void VisitRef(std::string_view name, RefAccess& value) override
    {
        value.AssignFrom(name == "scaleToShow" ? &_board : &_fade);
    }

private:
    SceneObject& _board;
    SceneObject& _fade;
};

void CameraControllerTest::SetRefs(SceneObject& board, SceneObject& fadeObject)
{
    RefSetter setter(board, fadeObject);
    controller->VisitFields(setter);
}

TEST_F(CameraControllerTest, ItFitsWhenItStartsAndAgainOnlyWhenTheScreenChangesByAPixel)
{
    EXPECT_EQ(controller->SceneCamera(), camera);
    EXPECT_NEAR(camera->OrthographicSize(), 8.8888893f, 1e-4f);
    EXPECT_EQ(controller->ScreenDimensions(), glm::vec2(1080, 1920));

    sprite->size = {10, 10}; // a refit now would give another size
    engine->GetScreen().SetSize(1080, 1920);
    Run(2);
    EXPECT_NEAR(camera->OrthographicSize(), 8.8888893f, 1e-4f);

    engine->GetScreen().SetSize(1081, 1920);
    Run(1);
    // One pixel more in width gives 5 * 1920 / 1081, about 8.8807, which differs from 8.8889 by
    // far more than the tolerance, so a missed refit would show.
    EXPECT_NEAR(camera->OrthographicSize(), CameraController::FitSize(1081, 1920, 10, 10), 1e-4f);
}

TEST_F(CameraControllerTest, ItIsKeptAcrossScenesAndFadesInAfterEverySceneButTheLoadingScene)
{
    struct Case {
        const char* scene;
        bool fades;
    };
    for (const Case c : {Case{"LoadingScene", false}, Case{"MainMenu", true}}) {
        // Both are reset for each scene, so what is read below comes from this load alone.
        fade->colour = Colour::Clear();
        fade->changes = 0;
        engine->Scenes().LoadScene(c.scene);
        Run(1);
        ASSERT_NE(engine->Scenes().GetSceneByName(c.scene), nullptr);
        EXPECT_EQ(&controller->Owner(), cameraObject) << "the camera survived the load";
        if (!c.fades) {
            // Checks the count and not the colour, because writing the clear colour again would
            // look the same.
            EXPECT_EQ(fade->changes, 0) << c.scene;
            continue;
        }
        // The frame of the load itself shows full black; the six frames after it bring the alpha
        // down to 0.
        EXPECT_EQ(fade->colour, (Colour{0, 0, 0, 1})) << c.scene;
        Run(3);
        EXPECT_GT(fade->colour.a, 0.0f);
        EXPECT_LT(fade->colour.a, 1.0f);
        Run(3); // 0.1 s after the load
        EXPECT_EQ(fade->colour, (Colour{0, 0, 0, 0})) << c.scene;
    }
}

// The reverse of the fade after a load: the sprite goes from clear to black in 0.1 s, and the
// callback comes only when black is reached, so the change of scene stays hidden.
TEST_F(CameraControllerTest, ASceneChangeFadesToBlackAndThenRunsItsCallback)
{
    // Starts from white to show that OnSceneChange sets the clear colour at once, before any
    // frame.
    fade->colour = Colour::White();
    int calls = 0;
    controller->OnSceneChange([&] { ++calls; });
    EXPECT_EQ(fade->colour, Colour::Clear());
    // Five frames are about 0.083 s, still short of the end; the sixth completes the fade and
    // makes the one call.
    Run(5);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(fade->colour.a, 0.0f);
    Run(1);
    EXPECT_EQ(fade->colour, (Colour{0, 0, 0, 1}));
    EXPECT_EQ(calls, 1);
}

class CustomGameUITest : public ::testing::Test {
protected:
    CustomGameUITest()
    {
        // The hook is static and captures this fixture, so the destructor has to remove it. It
        // reads mode on each call, which lets a test change the mode between steps.
        CustomGameUI::MenuMode = [this]() -> std::optional<std::int32_t> { return mode; };
    }
    ~CustomGameUITest() override
    {
        CustomGameUI::MenuMode = nullptr;
        // Also static; put back so that the next test starts without debug features.
        CustomGameUI::AllowDebugFeatures = false;
    }
    CustomGameUI& MakePanel()
    {
        SceneObject& panel = engine.CreateObject("CustomGame");
        SceneObject& field = engine.CreateObject("Token", &panel.GetTransform());
        field.Add<TextProbe>().text = "match-1234";
        CustomGameUI& ui = panel.Add<CustomGameUI>();
        // The same object is passed twice, so each reference of the panel gets the token field,
        // whatever its name.
        RefSetter setter(field, field);
        ui.VisitFields(setter);
        tokenField = &field;
        return ui;
    }
    Engine engine;
    std::optional<std::int32_t> mode = CustomGameUI::MainMode;
    SceneObject* tokenField = nullptr;
};

// The mode decides whether the token field is shown, and the panel's enabled state decides whether
// the token can be read.
TEST_F(CustomGameUITest, WithDebugFeaturesTheTokenShowsInModeMainOnlyAndIsReadWhileEnabled)
{
    // No panel exists yet, so there is no token.
    EXPECT_EQ(CustomGameUI::CustomToken(), std::nullopt);
    CustomGameUI::AllowDebugFeatures = true;
    CustomGameUI& ui = MakePanel();
    engine.Step(0.1f);
    EXPECT_EQ(CustomGameUI::CustomToken(), "match-1234");
    EXPECT_TRUE(tokenField->ActiveSelf());
    // A mode other than MainMode hides the field on the next step.
    mode = 2;
    engine.Step(0.1f);
    EXPECT_FALSE(tokenField->ActiveSelf());
    mode = CustomGameUI::MainMode;
    engine.Step(0.1f);
    EXPECT_TRUE(tokenField->ActiveSelf());
    ui.SetEnabled(false);
    // No step runs after disabling, so the token must be gone at once.
    EXPECT_EQ(CustomGameUI::CustomToken(), std::nullopt);
}

// The debug flag stays false here, so the first step switches off the panel's whole object, not
// just the token field, although the mode is MainMode.
TEST_F(CustomGameUITest, WithoutDebugFeaturesThePanelIsGoneForGood)
{
    CustomGameUI& ui = MakePanel();
    engine.Step(0.1f);
    EXPECT_FALSE(ui.Owner().ActiveSelf());
    EXPECT_EQ(CustomGameUI::CustomToken(), std::nullopt);
    // A second step shows that nothing switches the panel on again.
    engine.Step(0.1f);
    EXPECT_FALSE(ui.Owner().ActiveSelf());
}

} // namespace
} // namespace qel::test
