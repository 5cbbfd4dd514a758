#pragma once

#include "engine/maths/Colour.h"

#include <cstdint>
#include <span>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace qel {

// A texture loaded by the renderer backend; 0 is "none" (a missing texture loads as none).
struct TextureHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureHandle&) const = default;
};

// One vertex of a drawn triangle: world position, texture coordinate (0..1, origin at the
// texture's bottom left) and tint.
struct DrawVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    Colour colour;
};

// What one frame is drawn with: the main camera's world-to-screen transform (screen pixels,
// origin bottom left, z = depth along the camera's view) and the clear colour.
struct FrameView {
    glm::mat4 worldToScreen{1.0f};
    glm::ivec2 screenSize{0, 0};
    Colour clearColour = Colour::Black();
};

// The drawing backend (SDL in the client, a recording fake in tests). Engine::Render calls
// BeginFrame, then Draw of every visible Renderer component in draw order (each drawing through
// DrawTriangles), then EndFrame. Main thread only.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    // The drawable size in pixels; {0, 0} when the backend has no output of its own (the
    // engine then keeps the Screen size the host set). Read at the start of every frame.
    virtual glm::ivec2 OutputSize() const = 0;

    // Loads (or finds already loaded) the texture at a resource path; none when it is missing.
    virtual TextureHandle LoadTexture(std::string_view path) = 0;
    // Pixel size of a loaded texture; {0, 0} for none.
    virtual glm::ivec2 TextureSize(TextureHandle texture) const = 0;

    virtual void BeginFrame(const FrameView& view) = 0;
    // Triangles in world space, three indices per triangle; `texture` none draws untextured.
    virtual void DrawTriangles(TextureHandle texture, std::span<const DrawVertex> vertices,
                               std::span<const std::uint16_t> indices) = 0;
    // The same for many small shapes drawn as one (a particle system's quads): the backend keeps
    // them in one batch instead of drawing quad by quad.
    virtual void DrawBatch(TextureHandle texture, std::span<const DrawVertex> vertices,
                           std::span<const std::uint16_t> indices)
    {
        DrawTriangles(texture, vertices, indices);
    }
    virtual void EndFrame() = 0;
};

} // namespace qel
