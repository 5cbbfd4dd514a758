#pragma once

#include "engine/core/EngineBackends.h"
#include "engine/sdl/core/SdlPtr.h"

#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

namespace qel {

class Engine;
class SdlAudio;
class SdlInput;
class SdlRenderer;
class SdlText;

// Builds the SDL backends of an Engine, all reading the client data folder (resources, fonts,
// project settings): an offscreen software renderer (no window, no GPU: tests, screenshots,
// benchmarks) or a window's renderer, SDL_ttf text on that renderer, SDL event input with the
// project's key map, and SDL_mixer audio when asked (else the engine's fake). The typed
// pointers stay valid while the engine that received `backends` lives. Main thread only;
// needs an SdlRuntime (with audio for Audio::Mixer).
struct SdlPlatform {
    enum class Audio : std::uint8_t { Fake, Mixer };

    EngineBackends backends;
    SdlRenderer* renderer = nullptr;
    SdlText* text = nullptr;
    SdlInput* input = nullptr;
    SdlAudio* audio = nullptr; // null with Audio::Fake

    static SdlPlatform Offscreen(glm::ivec2 size, Audio audio = Audio::Fake,
                                 const std::filesystem::path& dataRoot = "data");
    // `window` must outlive the engine.
    static SdlPlatform ForWindow(SDL_Window& window, Audio audio = Audio::Mixer,
                                 const std::filesystem::path& dataRoot = "data");

    // Applies the project settings' layers to the engine and registers this library's
    // component types; call once on the engine made from `backends`.
    static void Prepare(Engine& engine, const std::filesystem::path& dataRoot = "data");
};

// Renders the engine's current frame and writes it as a PNG (the one screenshot helper);
// false when nothing could be written.
bool SaveScreenshot(Engine& engine, SdlRenderer& renderer, const std::filesystem::path& file);

} // namespace qel
