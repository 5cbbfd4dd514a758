#include "engine/sdl/render/SpriteRenderer.h"
#include "engine/sdl/render/TextRenderer.h"
#include "engine_sdl/support/SdlTestScene.h"

namespace qel::test {
namespace {

// The client's path: a window and its renderer. Runs on the dummy driver here and on a real X
// server under Xvfb (a ctest entry of its own).
TEST(SdlWindowTest, AWindowDrawsTheSceneItsInputAndScreenFollowTheWindow)
{
    UseDummyDrivers();
    PinX11Libraries();
    SdlRuntime runtime(SdlRuntime::Audio::Off);
    WindowPtr window(SDL_CreateWindow("qel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 360, 640, 0));
    ASSERT_TRUE(window) << SDL_GetError();
    SdlPlatform platform = SdlPlatform::ForWindow(*window, SdlPlatform::Audio::Fake);
    SdlRenderer& renderer = *platform.renderer;
    Engine engine(std::move(platform.backends));
    SdlPlatform::Prepare(engine);
    SceneObject& cam = engine.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cam.Add<Camera>();
    camera.SetOrthographicSize(3.2f); // 100 px per unit
    camera.SetClearColour({0, 0, 0.2f, 1});
    auto& button = engine.CreateObject("button").Add<SpriteRenderer>();
    button.SetSprite(AssetPath{"UI/button"});
    button.SetDrawMode(SpriteDrawMode::Sliced);
    button.SetSize({2.4f, 0.8f});
    auto& label = engine.CreateObject("label").Add<TextRenderer>();
    label.SetText("Play");
    label.Block().SetFontSize(0.4f);
    label.SetSortingOrder(1);

    engine.Step(1.0f / 60);
    EXPECT_EQ(engine.GetScreen().Width(), 360);
    EXPECT_EQ(engine.GetScreen().Height(), 640);
    ASSERT_TRUE(SaveScreenshot(engine, renderer, std::filesystem::path("screenshots") / "engine_sdl" /
                                                     (std::string("window_") + SDL_GetCurrentVideoDriver() + ".png")));
    SurfacePtr shot = renderer.Capture();
    ASSERT_TRUE(shot);
    auto at = [&](int x, int yFromBottom) {
        const auto* p = static_cast<const Uint8*>(shot->pixels) + (shot->h - 1 - yFromBottom) * shot->pitch + x * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(Near(at(5, 5), {0, 0, 51, 255}));          // the clear colour
    EXPECT_TRUE(Near(at(180 - 110, 320), {64, 140, 220, 255}, 40)); // the button, left of its label

    // Mouse events are in window coordinates: the input flips them against the window's height.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 40;
    SDL_PushEvent(&e);
    engine.Step(1.0f / 60);
    EXPECT_EQ(engine.InputBackend().mousePosition().y, 600);
}

} // namespace
} // namespace qel::test
