#pragma once

#include "engine/backends/ITextMetrics.h"
#include "engine/sdl/core/SdlPtr.h"
#include "engine/sdl/resources/ResourceLocator.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qel {

class SdlRenderer;

// Text on SDL_ttf. A font resource is a TrueType file "<path>.ttf" under the resources, or a
// font asset "<path>.json" {"fontFile": "DejaVuSans.ttf"} naming a file in <data>/fonts/.
// Layout runs on one reference size of each font and scales linearly, so a text measures the
// same at every size and on every screen; glyphs for drawing are rasterised at the pixel size
// they are shown at (rounded to whole pixels per line) into shared 1024x1024 glyph pages of
// the renderer. Without a renderer (a host that only measures) glyphs come without texture.
// Wrapping breaks at spaces; a word longer than the width stays whole; '\n' always breaks.
// The line height is the font size. The renderer, when given, must outlive this.
// Main thread only; needs an SdlRuntime.
class SdlText final : public ITextMetrics {
public:
    // The font a none handle measures and draws with.
    static constexpr std::string_view kDefaultFont = "Fonts/DejaVuSans";

    explicit SdlText(ResourceLocator locator = ResourceLocator(), SdlRenderer* renderer = nullptr);
    ~SdlText() override;

    FontHandle LoadFont(std::string_view path) override;
    glm::vec2 Measure(FontHandle font, float fontSize, std::string_view text, float wrapWidth) const override;
    void Layout(FontHandle font, float fontSize, std::string_view text, float wrapWidth, float pixelsPerUnit,
                TextLayout& out) override;

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0; // reference pixels
    };
    struct Glyph {
        TextureHandle page;
        glm::ivec2 topLeft{0, 0}; // in the page
        glm::ivec2 size{0, 0};
    };
    struct Raster {
        FontPtr font;
        int lineSkip = 1;
        std::unordered_map<char32_t, Glyph> glyphs;
    };
    struct Font {
        std::string file;
        FontPtr reference;
        int lineSkip = 1;
        mutable std::unordered_map<char32_t, int> advances;
        std::map<int, Raster> rasters; // by point size
    };
    struct Page {
        TextureHandle texture;
        int x = 0;
        int y = 0;
        int shelf = 0;
    };

    const Font* Resolve(FontHandle font) const;
    Font* Resolve(FontHandle font);
    int Advance(const Font& font, char32_t cp) const;
    int Kerning(const Font& font, char32_t a, char32_t b) const;
    void BreakLines(const Font& font, const std::u32string& text, float wrapPixels, std::vector<Line>& lines) const;
    Raster* RasterFor(Font& font, float linePixels);
    const Glyph& GlyphOf(Raster& raster, char32_t cp);

    ResourceLocator _locator;
    SdlRenderer* _renderer;                        // glyph pages; may be null
    std::vector<std::unique_ptr<Font>> _fonts;     // by handle id - 1
    std::map<std::string, FontHandle, std::less<>> _byPath;
    FontHandle _default;                           // kDefaultFont, loaded at construction
    std::vector<Page> _pages;
    mutable std::u32string _codePoints;            // scratch
    mutable std::vector<Line> _lines;              // scratch
};

} // namespace qel
