#pragma once

#include "engine/backends/IRenderer.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace qel {

// A font loaded by the text backend; 0 is "none" (a missing font loads as none).
struct FontHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const FontHandle&) const = default;
};

// One glyph of a laid-out text: its box and texture rectangle. Boxes are in the caller's units
// with the origin at the layout's top left and y growing downwards (line after line).
struct TextGlyph {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f}; // texture coordinates, origin at the texture's bottom left
    glm::vec2 uvMax{0.0f};
    TextureHandle texture;
    std::int32_t line = 0;
};

// A text laid out for drawing: its glyphs in text order, the width of every line and the whole
// size (what Measure gives). `characterCount` counts the laid-out code points, spaces
// included, line breaks not.
struct TextLayout {
    std::vector<TextGlyph> glyphs;
    std::vector<float> lineWidths;
    glm::vec2 size{0.0f};
    std::int32_t characterCount = 0;
};

// How text measures, without drawing it: what layouts and text components need to know their
// preferred sizes on a host without a display. SDL_ttf in the client, a fixed-advance fake in
// tests. Layout also gives the glyphs to draw. Main thread only.
class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;

    // Loads (or finds already loaded) the font at a resource path; none when it is missing.
    virtual FontHandle LoadFont(std::string_view path) = 0;

    // The laid-out size of UTF-8 `text` at `fontSize` (the line height, in the caller's units;
    // the result is in the same units), wrapped at `wrapWidth` when it is above 0. Explicit
    // line breaks always break. A none font measures as the backend's default font.
    virtual glm::vec2 Measure(FontHandle font, float fontSize, std::string_view text, float wrapWidth) const = 0;

    // Lays the text out as Measure does and gives its glyphs, rasterised for `pixelsPerUnit`
    // screen pixels per caller unit. A backend that cannot draw (this default) gives the size
    // alone, no glyphs and no characters.
    virtual void Layout(FontHandle font, float fontSize, std::string_view text, float wrapWidth,
                        float pixelsPerUnit, TextLayout& out)
    {
        (void)pixelsPerUnit;
        out = {};
        out.size = Measure(font, fontSize, text, wrapWidth);
    }
};

} // namespace qel
