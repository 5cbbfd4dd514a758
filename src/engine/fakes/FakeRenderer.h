#pragma once

#include "engine/backends/IRenderer.h"

#include <map>
#include <string>
#include <vector>

namespace qel {

// A renderer that draws nothing and records what it was asked: the frames and every
// DrawTriangles call in order. Textures "load" for every path listed with AddTexture; others
// are missing. Output size is settable ({0, 0} by default: the Screen keeps its own size).
class FakeRenderer final : public IRenderer {
public:
    struct DrawCall {
        TextureHandle texture;
        std::vector<DrawVertex> vertices;
        std::vector<std::uint16_t> indices;
    };

    void SetOutputSize(glm::ivec2 size) { _outputSize = size; }
    void AddTexture(std::string path, glm::ivec2 size);

    glm::ivec2 OutputSize() const override { return _outputSize; }
    TextureHandle LoadTexture(std::string_view path) override;
    glm::ivec2 TextureSize(TextureHandle texture) const override;
    void BeginFrame(const FrameView& view) override;
    void DrawTriangles(TextureHandle texture, std::span<const DrawVertex> vertices,
                       std::span<const std::uint16_t> indices) override;
    void EndFrame() override { ++_framesEnded; }

    const std::vector<DrawCall>& Draws() const { return _draws; } // of the last frame
    const FrameView& LastView() const { return _lastView; }
    int FramesEnded() const { return _framesEnded; }

private:
    glm::ivec2 _outputSize{0, 0};
    std::map<std::string, std::pair<TextureHandle, glm::ivec2>, std::less<>> _textures;
    std::vector<DrawCall> _draws;
    FrameView _lastView;
    int _framesEnded = 0;
};

} // namespace qel
