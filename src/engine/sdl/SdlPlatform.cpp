/*
 * Assembles the SDL backends into one bundle for an engine. Offscreen and ForWindow differ in the
 * renderer they create and in how input learns the screen size; both go through Build, which notes
 * raw pointers and then moves ownership into the bundle. Prepare runs afterwards, on the engine
 * made from those backends.
 */
#include "engine/sdl/SdlPlatform.h"

#include "engine/backends/FileAssetSource.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SdlComponents.h"
#include "engine/sdl/audio/SdlAudio.h"
#include "engine/sdl/input/SdlInput.h"
#include "engine/sdl/render/SdlRenderer.h"
#include "engine/sdl/settings/ProjectSettings.h"
#include "engine/sdl/text/SdlText.h"

namespace qel {

namespace {

SdlPlatform Build(std::unique_ptr<SdlRenderer> renderer, SdlInput::SizeSource size, SdlPlatform::Audio audio,
                  const std::filesystem::path& dataRoot)
{
    SdlPlatform p;
    const ResourceLocator locator(dataRoot);
    // Moving a unique_ptr leaves the object at its address, so the typed pointers noted here stay
    // valid after the moves below.
    p.renderer = renderer.get();
    // Text keeps working with this renderer, so the renderer must exist first and its unique_ptr
    // is moved only after this line.
    auto text = std::make_unique<SdlText>(locator, renderer.get());
    p.text = text.get();
    auto input = std::make_unique<SdlInput>(std::move(size), ProjectSettings::Load(dataRoot / "ProjectSettings.json").keyMap);
    p.input = input.get();
    if (audio == SdlPlatform::Audio::Mixer) {
        auto mixer = std::make_unique<SdlAudio>(locator);
        p.audio = mixer.get();
        p.backends.audio = std::move(mixer);
    }
    p.backends.renderer = std::move(renderer);
    p.backends.text = std::move(text);
    p.backends.input = std::move(input);
    p.backends.assets = std::make_unique<FileAssetSource>(locator.ResourcesRoot());
    return p;
}

} // namespace

SdlPlatform SdlPlatform::Offscreen(glm::ivec2 size, Audio audio, const std::filesystem::path& dataRoot)
{
    return Build(SdlRenderer::Offscreen(size, ResourceLocator(dataRoot)), [size] { return size; }, audio, dataRoot);
}

SdlPlatform SdlPlatform::ForWindow(SDL_Window& window, Audio audio, const std::filesystem::path& dataRoot)
{
    SDL_Window* w = &window;
    // The lambda queries the window on each call, so input sees the current size after a resize,
    // whereas the offscreen size is fixed.
    return Build(SdlRenderer::ForWindow(window, ResourceLocator(dataRoot)),
                 [w] {
                     glm::ivec2 size{0, 0};
                     SDL_GetWindowSize(w, &size.x, &size.y);
                     return size;
                 },
                 audio, dataRoot);
}

void SdlPlatform::Prepare(Engine& engine, const std::filesystem::path& dataRoot)
{
    ProjectSettings::Load(dataRoot / "ProjectSettings.json").Apply(engine);
    RegisterSdlComponents(engine.Components());
}

bool SaveScreenshot(Engine& engine, SdlRenderer& renderer, const std::filesystem::path& file)
{
    engine.Render();
    return renderer.SavePng(file);
}

} // namespace qel
