#include "engine/sdl/render/SdlRenderer.h"

#include "foundation/core/EngineLog.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include <SDL_image.h>

#include <glm/vec4.hpp>

namespace qel {

namespace {

Uint8 Channel(float v)
{
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

[[noreturn]] void Fail(const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(glm::ivec2 size, ResourceLocator locator)
{
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32,
                                                     SDL_PIXELFORMAT_RGBA32));
    if (!target)
        Fail("SDL_CreateRGBSurfaceWithFormat");
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    if (!renderer)
        Fail("SDL_CreateSoftwareRenderer");
    return std::make_unique<SdlRenderer>(Key(), std::move(target), std::move(renderer), std::move(locator));
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window& window, ResourceLocator locator)
{
    SdlRendererPtr renderer(SDL_CreateRenderer(&window, -1, SDL_RENDERER_PRESENTVSYNC));
    if (!renderer)
        Fail("SDL_CreateRenderer");
    return std::make_unique<SdlRenderer>(Key(), nullptr, std::move(renderer), std::move(locator));
}

SdlRenderer::SdlRenderer(Key, SurfacePtr target, SdlRendererPtr renderer, ResourceLocator locator)
    : _target(std::move(target)), _renderer(std::move(renderer)), _locator(std::move(locator))
{
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
}

glm::ivec2 SdlRenderer::OutputSize() const
{
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(_renderer.get(), &w, &h) != 0)
        return {0, 0};
    return {w, h};
}

TextureHandle SdlRenderer::Add(TexturePtr texture, glm::ivec2 size)
{
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    _textures.push_back({std::move(texture), size});
    return TextureHandle{static_cast<std::uint32_t>(_textures.size())};
}

TextureHandle SdlRenderer::LoadTexture(std::string_view path)
{
    if (auto it = _byPath.find(path); it != _byPath.end())
        return it->second;
    TextureHandle handle;
    if (auto file = _locator.Resolve(path, {".png"})) {
        SurfacePtr surface(IMG_Load(file->string().c_str()));
        TexturePtr texture(surface ? SDL_CreateTextureFromSurface(_renderer.get(), surface.get()) : nullptr);
        if (texture)
            handle = Add(std::move(texture), {surface->w, surface->h});
        else
            _locator.WarnMissing(path, IMG_GetError());
    }
    _byPath.emplace(std::string(path), handle);
    return handle;
}

glm::ivec2 SdlRenderer::TextureSize(TextureHandle texture) const
{
    if (!texture || texture.id > _textures.size())
        return {0, 0};
    return _textures[texture.id - 1].size;
}

TextureHandle SdlRenderer::CreateTexture(glm::ivec2 size)
{
    TexturePtr texture(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y));
    if (!texture)
        return {};
    // Start transparent: a static texture's first contents are undefined.
    SurfacePtr clear(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32));
    if (!clear)
        return {};
    SDL_FillRect(clear.get(), nullptr, 0);
    SDL_UpdateTexture(texture.get(), nullptr, clear->pixels, clear->pitch);
    return Add(std::move(texture), size);
}

bool SdlRenderer::UpdateTexture(TextureHandle texture, glm::ivec2 topLeft, SDL_Surface& pixels)
{
    if (!texture || texture.id > _textures.size())
        return false;
    if (texture == _batchTexture)
        Flush(); // the batch drawn so far used the old contents
    SurfacePtr rgba;
    SDL_Surface* source = &pixels;
    if (pixels.format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba.reset(SDL_ConvertSurfaceFormat(&pixels, SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba)
            return false;
        source = rgba.get();
    }
    const SDL_Rect rect{topLeft.x, topLeft.y, source->w, source->h};
    return SDL_UpdateTexture(_textures[texture.id - 1].texture.get(), &rect, source->pixels, source->pitch) == 0;
}

void SdlRenderer::BeginFrame(const FrameView& view)
{
    _view = view;
    _height = static_cast<float>(OutputSize().y);
    _batchTexture = {};
    _batchVertices.clear();
    _batchIndices.clear();
    const Colour c = view.clearColour;
    SDL_SetRenderDrawColor(_renderer.get(), Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    SDL_RenderClear(_renderer.get());
}

void SdlRenderer::DrawTriangles(TextureHandle texture, std::span<const DrawVertex> vertices,
                                std::span<const std::uint16_t> indices)
{
    if (vertices.empty() || indices.empty())
        return;
    if (texture && texture.id > _textures.size())
        texture = {};
    if (texture != _batchTexture) {
        Flush();
        _batchTexture = texture;
    }
    const int base = static_cast<int>(_batchVertices.size());
    const glm::mat4& m = _view.worldToScreen;
    for (const DrawVertex& v : vertices) {
        const glm::vec4 p = m * glm::vec4(v.position, 1.0f);
        SDL_Vertex out;
        out.position = {p.x, _height - p.y};
        out.color = {Channel(v.colour.r), Channel(v.colour.g), Channel(v.colour.b), Channel(v.colour.a)};
        out.tex_coord = {v.uv.x, 1.0f - v.uv.y};
        _batchVertices.push_back(out);
    }
    for (std::uint16_t i : indices) {
        if (i >= vertices.size())
            continue; // a bad index is dropped rather than read out of range
        _batchIndices.push_back(base + i);
    }
    // Keep the index count a multiple of three after dropped indices.
    _batchIndices.resize(_batchIndices.size() - _batchIndices.size() % 3);
}

void SdlRenderer::Flush()
{
    if (!_batchIndices.empty()) {
        SDL_Texture* texture = _batchTexture ? _textures[_batchTexture.id - 1].texture.get() : nullptr;
        SDL_RenderGeometry(_renderer.get(), texture, _batchVertices.data(), static_cast<int>(_batchVertices.size()),
                           _batchIndices.data(), static_cast<int>(_batchIndices.size()));
    }
    _batchVertices.clear();
    _batchIndices.clear();
}

void SdlRenderer::EndFrame()
{
    Flush();
    _batchTexture = {};
    if (_target)
        SDL_RenderFlush(_renderer.get());
    else
        SDL_RenderPresent(_renderer.get());
}

SurfacePtr SdlRenderer::Capture() const
{
    if (_target)
        return SurfacePtr(SDL_DuplicateSurface(_target.get()));
    const glm::ivec2 size = OutputSize();
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return nullptr;
    if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0)
        return nullptr;
    return surface;
}

bool SdlRenderer::SavePng(const std::filesystem::path& file) const
{
    SurfacePtr surface = Capture();
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        EngineLog::LogError("Screenshot failed: " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace qel
