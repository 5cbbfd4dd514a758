#pragma once

#include "engine/backends/IRenderer.h"
#include "engine/sdl/core/SdlPtr.h"
#include "engine/sdl/resources/ResourceLocator.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qel {

// The drawing backend on an SDL_Renderer: a window's renderer in the client, or a software
// renderer drawing into a surface of its own (Offscreen), which needs neither a window nor a
// GPU and serves screenshots and benchmarks. Textures load by resource path (PNG) and stay
// loaded for the renderer's life. Quads that stay axis-aligned on screen with one colour (most
// sprites, every glyph) are copied as rectangles (SDL_RenderCopyEx, the fast path of the
// software renderer); other triangles go through SDL_RenderGeometry, batched while the
// texture stays the same. The SDL window, if any, belongs to the caller and must outlive this.
// Main thread only; needs an SdlRuntime.
class SdlRenderer final : public IRenderer {
public:
    // Software rendering into a `size` surface (RGBA). Throws std::runtime_error when SDL fails.
    static std::unique_ptr<SdlRenderer> Offscreen(glm::ivec2 size, ResourceLocator locator = ResourceLocator());
    // Accelerated where available, vertical sync on. Throws std::runtime_error when SDL fails.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window& window, ResourceLocator locator = ResourceLocator());

    glm::ivec2 OutputSize() const override;
    TextureHandle LoadTexture(std::string_view path) override;
    glm::ivec2 TextureSize(TextureHandle texture) const override;
    void BeginFrame(const FrameView& view) override;
    void DrawTriangles(TextureHandle texture, std::span<const DrawVertex> vertices,
                       std::span<const std::uint16_t> indices) override;
    // Always into the geometry batch, never copied quad by quad.
    void DrawBatch(TextureHandle texture, std::span<const DrawVertex> vertices,
                   std::span<const std::uint16_t> indices) override;
    void EndFrame() override;

    // What the last frame (or the one being drawn) sent to SDL: rectangle copies and fills, and
    // geometry calls.
    struct DrawCounts {
        std::size_t copies = 0;
        std::size_t geometry = 0;
    };
    DrawCounts Counts() const { return _counts; }

    // A blank RGBA texture that UpdateTexture fills (glyph pages); none when SDL fails.
    TextureHandle CreateTexture(glm::ivec2 size);
    // Copies `pixels` (any surface format) into the texture at `topLeft` (pixels from the top
    // left). False when the handle is none or SDL fails.
    bool UpdateTexture(TextureHandle texture, glm::ivec2 topLeft, SDL_Surface& pixels);

    // The last drawn frame as an RGBA surface; null when SDL fails.
    SurfacePtr Capture() const;
    // The last drawn frame as a PNG file; false (with SDL's message in the engine log) on
    // failure. Parent folders are created.
    bool SavePng(const std::filesystem::path& file) const;

    SDL_Renderer& Native() const { return *_renderer; }
    // The SDL texture behind a handle (the developer windows draw it); null for none.
    SDL_Texture* NativeTexture(TextureHandle texture) const;
    // Drawn at the end of every frame, above the engine's own drawing and before it is
    // presented (the developer windows); empty: nothing.
    void SetOverlay(std::function<void(SDL_Renderer&)> overlay) { _overlay = std::move(overlay); }
    ResourceLocator& Locator() { return _locator; }

private:
    std::function<void(SDL_Renderer&)> _overlay;
    struct Key {
        explicit Key() = default;
    };

public:
    SdlRenderer(Key, SurfacePtr target, SdlRendererPtr renderer, ResourceLocator locator);

private:
    struct Texture {
        TexturePtr texture;
        glm::ivec2 size{0, 0};
    };

    TextureHandle Add(TexturePtr texture, glm::ivec2 size);
    void Flush();
    // Screen-space vertex of a world-space one.
    SDL_Vertex ToScreen(const DrawVertex& v) const;
    // Appends triangles to the batch (flushing first when the texture changes).
    void AppendGeometry(TextureHandle texture, std::span<const DrawVertex> vertices,
                        std::span<const std::uint16_t> indices);
    // Draws vertices [first, first + 4) as one rectangle when they form an axis-aligned,
    // one-colour quad; false (nothing drawn) otherwise.
    bool CopyQuad(TextureHandle texture, const SDL_Vertex* quad);

    SurfacePtr _target;          // the offscreen surface; null for a window
    SdlRendererPtr _renderer;
    ResourceLocator _locator;
    std::vector<Texture> _textures;                                  // by handle id - 1
    std::map<std::string, TextureHandle, std::less<>> _byPath;       // loaded and missing paths
    FrameView _view;
    float _height = 0;           // output height, for the bottom-left origin
    TextureHandle _batchTexture;
    std::vector<SDL_Vertex> _batchVertices;
    std::vector<int> _batchIndices;
    DrawCounts _counts;
};

} // namespace qel
