/*
 * Draws textured triangles through SDL's 2D renderer, into a window or an offscreen surface.
 * BeginFrame stores the view and clears; the draw calls turn vertices into screen space and either
 * copy a plain quad at once or add it to a batch; EndFrame flushes the batch, runs the overlay and
 * shows the result. The batch holds triangles of a single texture, so a texture change, a direct
 * copy or an update of that texture flushes it first, which keeps the drawing order. Textures live
 * in a vector and are named by handles that hold their position plus one.
 */
#include "engine/sdl/render/SdlRenderer.h"

#include "foundation/core/EngineLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <SDL_image.h>

#include <glm/vec4.hpp>

namespace qel {

namespace {

// Clamps, then rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, and 1.2 becomes 255.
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
    // Each side is at least 1 pixel, so a zero or negative size still gives a usable surface.
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32,
                                                     SDL_PIXELFORMAT_RGBA32));
    if (!target)
        Fail("SDL_CreateRGBSurfaceWithFormat");
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    if (!renderer)
        Fail("SDL_CreateSoftwareRenderer");
    // The software renderer draws into the surface without owning it, so both handles are handed
    // over together.
    return std::make_unique<SdlRenderer>(Key(), std::move(target), std::move(renderer), std::move(locator));
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window& window, ResourceLocator locator)
{
    // The -1 lets SDL pick the first driver that fits the flags. No target surface is passed
    // below, and the null target is how later methods tell a window from offscreen drawing.
    SdlRendererPtr renderer(SDL_CreateRenderer(&window, -1, SDL_RENDERER_PRESENTVSYNC));
    if (!renderer)
        Fail("SDL_CreateRenderer");
    return std::make_unique<SdlRenderer>(Key(), nullptr, std::move(renderer), std::move(locator));
}

SdlRenderer::SdlRenderer(Key, SurfacePtr target, SdlRendererPtr renderer, ResourceLocator locator)
    : _target(std::move(target)), _renderer(std::move(renderer)), _locator(std::move(locator))
{
    // This mode governs plain fills, so untextured quads with alpha blend; textures get their own
    // mode in Add.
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

// Takes ownership of the texture. The id is the count after the push: the first texture gets 1 and
// is found at index 0.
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
        // SDL_image shares SDL's error text, so the one warning below covers both a failed load
        // and a failed texture upload.
        TexturePtr texture(surface ? SDL_CreateTextureFromSurface(_renderer.get(), surface.get()) : nullptr);
        if (texture)
            handle = Add(std::move(texture), {surface->w, surface->h});
        else
            _locator.WarnMissing(path, IMG_GetError());
    }
    // An empty handle is stored for a failure too, so a missing image is looked up and reported
    // once rather than on each call.
    _byPath.emplace(std::string(path), handle);
    return handle;
}

glm::ivec2 SdlRenderer::TextureSize(TextureHandle texture) const
{
    if (!texture || texture.id > _textures.size())
        return {0, 0};
    return _textures[texture.id - 1].size;
}

SDL_Texture* SdlRenderer::NativeTexture(TextureHandle texture) const
{
    if (!texture || texture.id > _textures.size())
        return nullptr;
    return _textures[texture.id - 1].texture.get();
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
    // Uploading transparent pixels now means regions that UpdateTexture never fills draw as
    // nothing.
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
    // The upload expects the texture's own pixel format. The converted copy is held by `rgba`,
    // which must outlive the SDL_UpdateTexture call that reads `source`.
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
    // Read once per frame for the y flip in ToScreen; a draw before the first BeginFrame would
    // lack both the height and the view.
    _height = static_cast<float>(OutputSize().y);
    _batchTexture = {};
    _batchVertices.clear();
    _batchIndices.clear();
    _counts = {};
    const Colour c = view.clearColour;
    SDL_SetRenderDrawColor(_renderer.get(), Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    SDL_RenderClear(_renderer.get());
}

SDL_Vertex SdlRenderer::ToScreen(const DrawVertex& v) const
{
    const glm::vec4 p = _view.worldToScreen * glm::vec4(v.position, 1.0f);
    SDL_Vertex out;
    // The matrix must give finished pixel positions, as there is no division by w. With a height
    // of 600, y of 150 becomes 450, and in the line for the texture a v of 0.25 becomes 0.75,
    // since SDL counts both from the top.
    out.position = {p.x, _height - p.y};
    out.color = {Channel(v.colour.r), Channel(v.colour.g), Channel(v.colour.b), Channel(v.colour.a)};
    out.tex_coord = {v.uv.x, 1.0f - v.uv.y};
    return out;
}

void SdlRenderer::DrawTriangles(TextureHandle texture, std::span<const DrawVertex> vertices,
                                std::span<const std::uint16_t> indices)
{
    if (vertices.empty() || indices.empty())
        return;
    // A handle past the end is drawn as untextured colour instead of being indexed out of range.
    if (texture && texture.id > _textures.size())
        texture = {};
    // Quads as the sprite and text meshes make them: four vertices, indices 0 1 2 0 2 3.
    const bool quads = vertices.size() % 4 == 0 && indices.size() == vertices.size() / 4 * 6 &&
                       [&] {
                           // Eight vertices need twelve indices, and the second quad must read 4 5
                           // 6 4 6 7. One mismatch sends the whole mesh down the general path.
                           for (std::size_t q = 0; q < vertices.size() / 4; ++q) {
                               const std::uint16_t* i = &indices[q * 6];
                               const auto b = static_cast<std::uint16_t>(q * 4);
                               if (i[0] != b || i[1] != b + 1 || i[2] != b + 2 || i[3] != b || i[4] != b + 2 || i[5] != b + 3)
                                   return false;
                           }
                           return true;
                       }();
    if (!quads) {
        AppendGeometry(texture, vertices, indices);
        return;
    }
    // Done before any quad is tried, so triangles waiting with another texture are drawn
    // underneath.
    if (texture != _batchTexture) {
        Flush();
        _batchTexture = texture;
    }
    for (std::size_t q = 0; q < vertices.size(); q += 4) {
        const SDL_Vertex quad[4] = {ToScreen(vertices[q]), ToScreen(vertices[q + 1]), ToScreen(vertices[q + 2]),
                                    ToScreen(vertices[q + 3])};
        // A quad that can't be copied joins the batch. The next one that can flushes it first, so
        // mixed quads still overlap in the order given.
        if (!CopyQuad(texture, quad)) {
            const int base = static_cast<int>(_batchVertices.size());
            _batchVertices.insert(_batchVertices.end(), quad, quad + 4);
            for (int i : {0, 1, 2, 0, 2, 3})
                _batchIndices.push_back(base + i);
        }
    }
}

// Skips the quad test and batches all triangles, so consecutive calls with one texture can share a
// single SDL_RenderGeometry call.
void SdlRenderer::DrawBatch(TextureHandle texture, std::span<const DrawVertex> vertices,
                            std::span<const std::uint16_t> indices)
{
    if (vertices.empty() || indices.empty())
        return;
    if (texture && texture.id > _textures.size())
        texture = {};
    AppendGeometry(texture, vertices, indices);
}

void SdlRenderer::AppendGeometry(TextureHandle texture, std::span<const DrawVertex> vertices,
                                 std::span<const std::uint16_t> indices)
{
    if (texture != _batchTexture) {
        Flush();
        _batchTexture = texture;
    }
    // Indices count from the start of each mesh, so they are shifted by what the batch already
    // holds: with 8 vertices waiting, index 2 becomes 10.
    const int base = static_cast<int>(_batchVertices.size());
    for (const DrawVertex& v : vertices)
        _batchVertices.push_back(ToScreen(v));
    for (std::uint16_t i : indices) {
        if (i >= vertices.size())
            continue; // a bad index is dropped rather than read out of range
        _batchIndices.push_back(base + i);
    }
    // Keep the index count a multiple of three after dropped indices.
    _batchIndices.resize(_batchIndices.size() - _batchIndices.size() % 3);
}

// Tries to draw four corners as one rectangle. True means the quad is dealt with, even if nothing
// was visible; false means nothing was drawn or flushed and the caller must batch it.
bool SdlRenderer::CopyQuad(TextureHandle texture, const SDL_Vertex* v)
{
    constexpr float eps = 1e-3f;
    auto same = [](float a, float b) { return std::abs(a - b) < eps; };
    // Corners 0 1 2 3 go along x, then y, then back: the quad and its texture rectangle must
    // both be axis-aligned that way, with one colour.
    if (!same(v[0].position.y, v[1].position.y) || !same(v[1].position.x, v[2].position.x) ||
        !same(v[2].position.y, v[3].position.y) || !same(v[3].position.x, v[0].position.x))
        return false;
    if (!same(v[0].tex_coord.y, v[1].tex_coord.y) || !same(v[1].tex_coord.x, v[2].tex_coord.x) ||
        !same(v[2].tex_coord.y, v[3].tex_coord.y) || !same(v[3].tex_coord.x, v[0].tex_coord.x))
        return false;
    // A copy has one colour for the whole rectangle, so a gradient between corners needs
    // triangles.
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0)
            return false;
    // Edges snap to whole pixels, each edge on its own, so neighbouring quads (the nine pieces
    // of a sliced sprite, tiles) share their edge exactly: a copy rounds position and size apart
    // and would leave a one-pixel seam between them.
    const float x0 = std::round(std::min(v[0].position.x, v[2].position.x));
    const float x1 = std::round(std::max(v[0].position.x, v[2].position.x));
    const float y0 = std::round(std::min(v[0].position.y, v[2].position.y));
    const float y1 = std::round(std::max(v[0].position.y, v[2].position.y));
    // Edges at 10.4 and 20.6 snap to 10 and 21, so the width is 11, and a neighbour that begins at
    // 20.6 begins at 21 as well.
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    // A quad thinner than the rounding, such as 10.1 to 10.4, ends up with no width and is
    // skipped.
    if (dst.w <= 0 || dst.h <= 0)
        return true; // nothing to draw
    const SDL_Color c = v[0].color;
    SDL_Rect src{0, 0, 0, 0};
    // Corners 0 and 2 are opposite each other, so these two give the full extent on both axes.
    const float u0 = v[0].tex_coord.x, u1 = v[2].tex_coord.x;
    const float t0 = v[0].tex_coord.y, t1 = v[2].tex_coord.y;
    if (texture) {
        const glm::ivec2 size = _textures[texture.id - 1].size;
        // On a texture 64 pixels wide, u from 0.25 to 0.75 gives a source x of 16 and a width of
        // 32. The smaller value and the absolute difference keep the rectangle positive for
        // mirrored quads, and the flip is worked out below.
        src = {static_cast<int>(std::lround(std::min(u0, u1) * size.x)),
               static_cast<int>(std::lround(std::min(t0, t1) * size.y)),
               static_cast<int>(std::lround(std::abs(u1 - u0) * size.x)),
               static_cast<int>(std::lround(std::abs(t1 - t0) * size.y))};
        if (src.w <= 0 || src.h <= 0)
            return false; // a sub-pixel texture region: the triangles sample it
    }
    Flush(); // what was batched before draws first
    ++_counts.copies;
    if (!texture) {
        SDL_SetRenderDrawColor(_renderer.get(), c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(_renderer.get(), &dst);
        return true;
    }
    const Texture& t = _textures[texture.id - 1];
    // The texture runs against the screen on an axis where one grows while the other shrinks.
    int flip = SDL_FLIP_NONE;
    // If x grows from corner 0 to corner 2 while u falls from 1 to 0, the two tests differ and the
    // image is mirrored. When both run backwards they agree, and no flip is needed.
    if ((v[2].position.x > v[0].position.x) != (u1 > u0))
        flip |= SDL_FLIP_HORIZONTAL;
    if ((v[2].position.y > v[0].position.y) != (t1 > t0))
        flip |= SDL_FLIP_VERTICAL;
    // Colour and alpha modulation stay on the texture after a copy, so both are set each time;
    // otherwise the tint of the last quad would carry over.
    SDL_SetTextureColorMod(t.texture.get(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture.get(), c.a);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(_renderer.get(), t.texture.get(), &src, &dst);
    else
        SDL_RenderCopyExF(_renderer.get(), t.texture.get(), &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

// Draws the waiting triangles in one call and empties the batch. The batch texture is kept, so
// more triangles with it can follow without a change; with nothing waiting, no draw is counted.
void SdlRenderer::Flush()
{
    if (!_batchIndices.empty()) {
        SDL_Texture* texture = _batchTexture ? _textures[_batchTexture.id - 1].texture.get() : nullptr;
        SDL_RenderGeometry(_renderer.get(), texture, _batchVertices.data(), static_cast<int>(_batchVertices.size()),
                           _batchIndices.data(), static_cast<int>(_batchIndices.size()));
        ++_counts.geometry;
    }
    _batchVertices.clear();
    _batchIndices.clear();
}

void SdlRenderer::EndFrame()
{
    // The batch goes out before the overlay so that the overlay lies on top of the frame.
    Flush();
    _batchTexture = {};
    if (_overlay)
        _overlay(*_renderer);
    // An offscreen surface has no window to present to, but SDL queues its commands, so they must
    // be flushed for the pixels to reach the surface.
    if (_target)
        SDL_RenderFlush(_renderer.get());
    else
        SDL_RenderPresent(_renderer.get());
}

SurfacePtr SdlRenderer::Capture() const
{
    // The caller gets its own copy, so later frames don't change a captured image.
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
    // The error code keeps a failed directory creation from throwing; the save below then fails
    // and is reported instead.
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
