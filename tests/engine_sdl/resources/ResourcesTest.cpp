/*
 * Checks how sprites and textures are loaded from a resources folder on disk. Each test gets a
 * fresh folder of small images and JSON sidecars, plus an engine whose renderer and asset source
 * both point at that folder. The tests load through `Sprite::Load` or straight through the
 * renderer's `LoadTexture`, then compare the resulting fields and the captured warnings. Bad input
 * is expected to give defaults or an empty result with a warning, not an exception.
 */
#include "engine/backends/FileAssetSource.h"
#include "engine/sdl/render/SdlRenderer.h"
#include "engine/sdl/resources/ResourceLocator.h"
#include "engine/sdl/resources/Sprite.h"
#include "engine_sdl/support/SdlTestScene.h"

#include <SDL_image.h>

#include <fstream>

namespace qel::test {
namespace {

// A data folder of its own in a temporary directory: one 64 x 32 image under several names,
// each with its own sidecar.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL reads the driver choice from the environment when it initialises, so this has to
        // come before the runtime is created.
        UseDummyDrivers();
        runtime = std::make_unique<SdlRuntime>(SdlRuntime::Audio::Off);
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("qel_resources_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "resources" / "T");
        SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32));
        for (const char* name : {"plain", "good", "badJson", "badBorder", "badRect"})
            ASSERT_EQ(IMG_SavePNG(image.get(), (root / "resources" / "T" / (std::string(name) + ".png")).c_str()), 0);
        Write("T/good.png.json", R"({"pixelsPerUnit": 32, "pivot": [0, 1], "border": [4, 5, 6, 7], "rect": [0, 0, 32, 16]})");
        Write("T/badJson.png.json", R"({"pixelsPerUnit": )");
        // The first and third entries add up to 80, more than the 64 pixels of image width, so the
        // sidecar parses but its values cannot fit.
        Write("T/badBorder.png.json", R"({"border": [40, 0, 40, 0]})");
        // Starts at x = 40 and is 40 wide, so it would end at 80 in an image 64 wide.
        Write("T/badRect.png.json", R"({"rect": [40, 0, 40, 32]})");
        EngineBackends backends;
        backends.renderer = SdlRenderer::Offscreen({16, 16}, ResourceLocator(root));
        backends.assets = std::make_unique<FileAssetSource>(root / "resources");
        engine = std::make_unique<Engine>(std::move(backends));
    }
    void TearDown() override
    {
        // The engine works on files below `root`, so it goes first and the folder after it.
        engine.reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(root / "resources" / path) << text;
    }

    // Declared before the engine: members are destroyed in reverse order, so the SDL runtime
    // outlives it.
    std::unique_ptr<SdlRuntime> runtime;
    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
};

TEST_F(ResourcesTest, SpritesReadTheirSidecarAndKeepDefaultsForABadOne)
{
    // Sidecars are named after the resource path ("T/good" -> "T/good.json"); the files above
    // carry the image's extension and serve paths written with it.
    struct Case {
        const char* path;
        float ppu;
        glm::vec2 pivot;
        glm::vec4 border;
        Rect rect;
        bool warns;
    } cases[] = {
        {"T/plain", 100, {0.5f, 0.5f}, glm::vec4(0), {0, 0, 64, 32}, false},
        {"T/good.png", 32, {0, 1}, {4, 5, 6, 7}, {0, 0, 32, 16}, false},
        {"T/badJson.png", 100, {0.5f, 0.5f}, glm::vec4(0), {0, 0, 64, 32}, true},
        {"T/badBorder.png", 100, {0.5f, 0.5f}, glm::vec4(0), {0, 0, 64, 32}, true},
        {"T/badRect.png", 100, {0.5f, 0.5f}, glm::vec4(0), {0, 0, 64, 32}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so the count below belongs to this path alone.
        EngineLogCapture warnings;
        const Sprite s = Sprite::Load(*engine, c.path);
        ASSERT_TRUE(s);
        EXPECT_EQ(s.textureSize, glm::ivec2(64, 32));
        EXPECT_EQ(s.pixelsPerUnit, c.ppu);
        EXPECT_EQ(s.pivot, c.pivot);
        EXPECT_EQ(s.border, c.border);
        EXPECT_EQ(s.rect, c.rect);
        EXPECT_EQ(warnings.lines.size(), c.warns ? 1u : 0u);
    }
    // The rect of 32 x 16 pixels at 32 pixels per unit gives 1 x 0.5 units; the full 64 x 32
    // texture would give 2 x 1.
    EXPECT_EQ(Sprite::Load(*engine, "T/good.png").Size(), glm::vec2(1, 0.5f));
}

TEST_F(ResourcesTest, AMissingOrRefusedResourceLoadsAsEmptyWithOneWarning)
{
    EngineLogCapture warnings;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Sprite::Load(*engine, "T/missing"));
        EXPECT_FALSE(engine->RendererBackend().LoadTexture("T/missing"));
    }
    // Six failed loads, three through the sprite and three through the renderer, share one
    // warning.
    EXPECT_EQ(warnings.Count("Resource not found: T/missing"), 1u);
    // Paths that leave the resources folder are refused, even when the file exists.
    std::ofstream(root / "outside.png") << "x";
    for (const char* path : {"../outside", "/etc/passwd", "T/../../outside", "T\\plain", "C:/T/plain"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(engine->RendererBackend().LoadTexture(path));
    }
    EXPECT_FALSE(Sprite::Load(*engine, ""));
    // The capture spans the whole test: 1 for T/missing plus the 5 refused paths.
    EXPECT_EQ(warnings.Count("Resource not found: "), 6u); // one per path, none for the empty one
}

} // namespace
} // namespace qel::test
