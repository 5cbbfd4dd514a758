/*
 * Loads project settings from JSON and checks what they hold and what they do to an engine. `Load`
 * yields a settings object, and `Apply` then carries its layer order into the engine. One test
 * reads the shipped file; the other writes its own files to a temporary folder and compares layer
 * indices before and after.
 */
#include "engine/core/Engine.h"
#include "engine/sdl/core/SdlRuntime.h"
#include "engine/sdl/settings/ProjectSettings.h"
#include "engine_sdl/support/SdlTestScene.h"

#include <fstream>

namespace qel::test {
namespace {

TEST(ProjectSettingsTest, TheShippedFileListsTheDrawLayersBottomToTopAndTheKeyMap)
{
    UseDummyDrivers();
    SdlRuntime runtime(SdlRuntime::Audio::Off); // key names resolve through SDL
    // The path is relative, so the test has to run from the directory that holds `data`.
    const ProjectSettings settings = ProjectSettings::Load("data/ProjectSettings.json");
    EXPECT_EQ(settings.sortingLayers,
              (std::vector<std::string>{"Default", "AboveBoard", "Windows", "AboveAll", "FloatingText"}));
    // Asserted, not just expected, because the next line dereferences the result.
    ASSERT_TRUE(settings.keyMap.FindAxis("Horizontal"));
    EXPECT_EQ(settings.keyMap.FindAxis("Horizontal")->positive.size(), 2u);
    ASSERT_TRUE(settings.keyMap.FindButton("Cancel"));
}

TEST(ProjectSettingsTest, TheFileDecidesTheLayerOrderAndABrokenFileKeepsTheEngineDefaults)
{
    const auto dir = std::filesystem::temp_directory_path() / ("qel_settings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "reversed.json") << R"({"sortingLayers": ["FloatingText", "Windows", "Default"],
        "input": {"axes": [{"negative": ["Left"]}, {"name": "X", "positive": ["NoSuchKey", "Right"]}]}})";
    std::ofstream(dir / "broken.json") << R"({"sortingLayers": [)";

    EngineLogCapture warnings;
    Engine engine;
    // Taken before any settings are applied, as the baseline that the two failed loads must leave
    // unchanged.
    const std::int32_t defaultWindows = engine.Layers().IndexOf("Windows");
    ProjectSettings::Load(dir / "broken.json").Apply(engine);
    ProjectSettings::Load(dir / "missing.json").Apply(engine);
    EXPECT_EQ(engine.Layers().IndexOf("Windows"), defaultWindows);
    // One warning for the broken file and one for the missing file.
    EXPECT_EQ(warnings.lines.size(), 2u);

    UseDummyDrivers();
    SdlRuntime runtime(SdlRuntime::Audio::Off);
    const ProjectSettings reversed = ProjectSettings::Load(dir / "reversed.json");
    reversed.Apply(engine);
    EXPECT_LT(engine.Layers().IndexOf("FloatingText"), engine.Layers().IndexOf("Windows"));
    EXPECT_LT(engine.Layers().IndexOf("Windows"), engine.Layers().IndexOf("Default"));
    // The nameless axis and the unknown key are left out, each with a warning.
    ASSERT_TRUE(reversed.keyMap.FindAxis("X"));
    // "NoSuchKey" is dropped and "Right" stays, so one bad key does not cost the axis its other
    // keys.
    EXPECT_EQ(reversed.keyMap.FindAxis("X")->positive.size(), 1u);
    // The capture has run since the top of the test: 2 from the failed loads plus 2 from this
    // file.
    EXPECT_EQ(warnings.lines.size(), 4u);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace qel::test
