/*
 * Measures and lays out text from metrics taken at one reference size per font, and rasterises
 * glyphs separately at the size they are shown. Measure and Layout share the path from UTF-8
 * decoding through BreakLines to scaling, so both find the same lines. Layout then asks RasterFor
 * for a font at the pixel size and GlyphOf for each glyph's place in a texture page. Fonts,
 * advances, rasters and glyphs are cached as they are first needed and stay for the object's
 * lifetime. Decoded text and lines live in scratch members that the next Measure or Layout
 * overwrites.
 */
#include "engine/sdl/text/SdlText.h"

#include "engine/backends/IAssetSource.h"
#include "engine/sdl/render/SdlRenderer.h"
#include "engine/sdl/text/Utf8.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace qel {

namespace {

// Advances and kerning are whole pixels at this size, so another value changes their rounding and
// can move line breaks.
constexpr int kReferencePoints = 64;
constexpr int kPageSize = 1024;
constexpr int kMinLinePixels = 4;
constexpr int kMaxLinePixels = 256;

} // namespace

SdlText::SdlText(ResourceLocator locator, SdlRenderer* renderer) : _locator(std::move(locator)), _renderer(renderer)
{
    _default = LoadFont(kDefaultFont);
}

SdlText::~SdlText() = default;

FontHandle SdlText::LoadFont(std::string_view path)
{
    // Failed paths are stored as well, with a none handle, so they are neither searched for nor
    // opened again.
    if (auto it = _byPath.find(path); it != _byPath.end())
        return it->second;
    FontHandle handle;
    std::optional<std::filesystem::path> file = _locator.Find(path, {".ttf"});
    if (!file) {
        if (auto asset = _locator.Find(path, {".json"})) {
            std::ifstream in(*asset, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            boost::system::error_code ec;
            const boost::json::value doc = boost::json::parse(text.str(), ec);
            const boost::json::value* name = (!ec && doc.is_object()) ? doc.get_object().if_contains("fontFile") : nullptr;
            // The name is joined to the fonts folder only if IsSafePath accepts it; otherwise the
            // path ends up reported as missing.
            if (name && name->is_string() && IAssetSource::IsSafePath(name->get_string()))
                file = _locator.DataRoot() / "fonts" / std::string(name->get_string());
        }
    }
    if (file) {
        auto font = std::make_unique<Font>();
        font->file = file->string();
        font->reference.reset(TTF_OpenFont(font->file.c_str(), kReferencePoints));
        if (font->reference) {
            font->lineSkip = std::max(1, TTF_FontLineSkip(font->reference.get()));
            _fonts.push_back(std::move(font));
            // The id is the index plus one, taken after the push, so the first font gets 1.
            // Resolve subtracts it again.
            handle = FontHandle{static_cast<std::uint32_t>(_fonts.size())};
        } else {
            _locator.WarnMissing(path, TTF_GetError());
        }
    } else {
        _locator.WarnMissing(path);
    }
    _byPath.emplace(std::string(path), handle);
    return handle;
}

// A none or out-of-range handle falls back to the default font. The result is null only when that
// font failed to load too, so callers must check it.
const SdlText::Font* SdlText::Resolve(FontHandle font) const
{
    if (font && font.id <= _fonts.size())
        return _fonts[font.id - 1].get();
    if (_default)
        return _fonts[_default.id - 1].get();
    return nullptr;
}

SdlText::Font* SdlText::Resolve(FontHandle font)
{
    return const_cast<Font*>(static_cast<const SdlText*>(this)->Resolve(font));
}

int SdlText::Advance(const Font& font, char32_t cp) const
{
    if (auto it = font.advances.find(cp); it != font.advances.end())
        return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A glyph without metrics gets width 0, and that is cached like a real advance.
    if (TTF_GlyphMetrics32(font.reference.get(), static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0)
        advance = 0;
    font.advances.emplace(cp, advance);
    return advance;
}

int SdlText::Kerning(const Font& font, char32_t a, char32_t b) const
{
    return TTF_GetFontKerningSizeGlyphs32(font.reference.get(), static_cast<Uint32>(a), static_cast<Uint32>(b));
}

// Greedy wrapping in reference pixels; a `wrapPixels` of 0 turns it off. With advances of 10, no
// kerning and a width of 50, "aaa bbb" reaches 50 at the first b, which still fits. The second b
// would make 60, so the line [0, 3) of width 30 is closed and the next starts at index 4. The
// space at the break belongs to neither line.
void SdlText::BreakLines(const Font& font, const std::u32string& text, float wrapPixels, std::vector<Line>& lines) const
{
    lines.clear();
    std::size_t start = 0;
    float width = 0;
    std::size_t lastSpace = std::u32string::npos;
    float widthBeforeSpace = 0;
    auto widthOf = [&](std::size_t from, std::size_t to) {
        float w = 0;
        for (std::size_t k = from; k < to; ++k)
            w += static_cast<float>(Advance(font, text[k]) + (k > from ? Kerning(font, text[k - 1], text[k]) : 0));
        return w;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t cp = text[i];
        if (cp == U'\n') {
            lines.push_back({start, i, width});
            start = i + 1;
            width = 0;
            lastSpace = std::u32string::npos;
            continue;
        }
        float advance = static_cast<float>(Advance(font, cp) + (i > start ? Kerning(font, text[i - 1], cp) : 0));
        // A space never causes a break itself, so trailing spaces may run past the width. Without
        // an earlier space on the line there is no place to break, and the word runs on.
        if (wrapPixels > 0 && cp != U' ' && width + advance > wrapPixels && lastSpace != std::u32string::npos) {
            lines.push_back({start, lastSpace, widthBeforeSpace});
            start = lastSpace + 1;
            lastSpace = std::u32string::npos;
            // The part of the word already read moves to the new line. It is summed afresh because
            // its first character no longer has kerning before it; the advance of `cp` is redone
            // for the same reason.
            width = widthOf(start, i);
            advance = static_cast<float>(Advance(font, cp) + (i > start ? Kerning(font, text[i - 1], cp) : 0));
        }
        if (cp == U' ') {
            lastSpace = i;
            widthBeforeSpace = width;
        }
        width += advance;
    }
    // Runs even when nothing is left, so a text ending in a newline has an empty last line that
    // counts towards the height.
    lines.push_back({start, text.size(), width});
}

glm::vec2 SdlText::Measure(FontHandle font, float fontSize, std::string_view text, float wrapWidth) const
{
    const Font* f = Resolve(font);
    if (!f || !(fontSize > 0) || text.empty())
        return {0.0f, 0.0f};
    const float scale = fontSize / static_cast<float>(f->lineSkip); // units per reference pixel
    _codePoints = DecodeUtf8(text);
    BreakLines(*f, _codePoints, wrapWidth > 0 ? wrapWidth / scale : 0.0f, _lines);
    float widest = 0;
    for (const Line& line : _lines)
        widest = std::max(widest, line.width);
    return {widest * scale, static_cast<float>(_lines.size()) * fontSize};
}

SdlText::Raster* SdlText::RasterFor(Font& font, float linePixels)
{
    const int pixels = std::clamp(static_cast<int>(std::lround(linePixels)), kMinLinePixels, kMaxLinePixels);
    // Turns a line height into the point size that should produce it: with a reference line skip
    // of 75, 36 pixels give 36 * 64 / 75 = 30.72, so 31 points. Nearby heights that round to the
    // same points share one raster.
    const int points = std::max(1, static_cast<int>(std::lround(pixels * static_cast<float>(kReferencePoints) /
                                                                 static_cast<float>(font.lineSkip))));
    auto it = font.rasters.find(points);
    if (it == font.rasters.end()) {
        Raster raster;
        raster.font.reset(TTF_OpenFont(font.file.c_str(), points));
        if (!raster.font)
            return nullptr;
        // The line skip the opened font really has may differ from the height asked for, so Layout
        // scales by this one.
        raster.lineSkip = std::max(1, TTF_FontLineSkip(raster.font.get()));
        it = font.rasters.emplace(points, std::move(raster)).first;
    }
    // Map nodes do not move, so the pointer stays valid when other sizes are added.
    return &it->second;
}

// Packs glyphs left to right in shelves, on the newest page only. Needs a renderer, which Layout
// ensures by making no raster without one. A glyph that is blank, too large or failed to upload is
// cached with no page and is not tried again.
const SdlText::Glyph& SdlText::GlyphOf(Raster& raster, char32_t cp)
{
    if (auto it = raster.glyphs.find(cp); it != raster.glyphs.end())
        return it->second;
    Glyph glyph;
    SurfacePtr surface(cp == U' ' ? nullptr
                                  : TTF_RenderGlyph32_Blended(raster.font.get(), static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255}));
    if (surface && surface->w > 0 && surface->h > 0 && surface->w + 2 <= kPageSize && surface->h + 2 <= kPageSize) {
        const int w = surface->w + 1; // one pixel of padding against filtering bleed
        const int h = surface->h + 1;
        Page* page = _pages.empty() ? nullptr : &_pages.back();
        // The row is full: at x 1000 a cell 30 wide would reach 1030. The next row starts below
        // the tallest cell of this one.
        if (page && page->x + w > kPageSize) {
            page->x = 0;
            page->y += page->shelf;
            page->shelf = 0;
        }
        if (!page || page->y + h > kPageSize) {
            TextureHandle texture = _renderer->CreateTexture({kPageSize, kPageSize});
            if (texture) {
                _pages.push_back({texture, 0, 0, 0});
                page = &_pages.back();
            } else {
                page = nullptr;
            }
        }
        if (page && _renderer->UpdateTexture(page->texture, {page->x, page->y}, *surface)) {
            glyph.page = page->texture;
            glyph.topLeft = {page->x, page->y};
            glyph.size = {surface->w, surface->h};
            // Moves on only after a successful upload, so a failed one leaves the space free for
            // the next glyph.
            page->x += w;
            page->shelf = std::max(page->shelf, h);
        }
    }
    return raster.glyphs.emplace(cp, glyph).first->second;
}

void SdlText::Layout(FontHandle font, float fontSize, std::string_view text, float wrapWidth, float pixelsPerUnit,
                     TextLayout& out)
{
    out.glyphs.clear();
    out.lineWidths.clear();
    out.size = {0.0f, 0.0f};
    out.characterCount = 0;
    Font* f = Resolve(font);
    if (!f || !(fontSize > 0) || text.empty())
        return;
    const float scale = fontSize / static_cast<float>(f->lineSkip);
    _codePoints = DecodeUtf8(text);
    BreakLines(*f, _codePoints, wrapWidth > 0 ? wrapWidth / scale : 0.0f, _lines);
    // Null also when the font cannot be opened at this size; the glyphs then get plain boxes
    // without a texture.
    Raster* raster = (_renderer && pixelsPerUnit > 0) ? RasterFor(*f, fontSize * pixelsPerUnit) : nullptr;
    const float rasterScale = raster ? fontSize / static_cast<float>(raster->lineSkip) : 0.0f; // units per pixel
    for (std::size_t li = 0; li < _lines.size(); ++li) {
        const Line& line = _lines[li];
        out.lineWidths.push_back(line.width * scale);
        out.size.x = std::max(out.size.x, line.width * scale);
        const float top = static_cast<float>(li) * fontSize;
        float pen = 0; // reference pixels
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const char32_t cp = _codePoints[i];
            // Adds up the same advances and kerning as BreakLines, so the pen ends at the line's
            // measured width.
            if (i > line.begin)
                pen += static_cast<float>(Kerning(*f, _codePoints[i - 1], cp));
            // Newlines and the spaces dropped at wraps lie outside the line ranges and are not
            // counted.
            ++out.characterCount;
            TextGlyph g;
            g.line = static_cast<std::int32_t>(li);
            g.min = {pen * scale, top};
            if (raster) {
                const Glyph& cell = GlyphOf(*raster, cp);
                g.max = g.min + glm::vec2(cell.size) * rasterScale;
                g.texture = cell.page;
                const float k = 1.0f / kPageSize;
                // Cells are placed from the page's top, while v runs upwards, so v is flipped. A
                // cell at (0, 0) that is 30 high spans v from 1 - 30/1024 to 1.
                g.uvMin = {cell.topLeft.x * k, 1.0f - (cell.topLeft.y + cell.size.y) * k};
                g.uvMax = {(cell.topLeft.x + cell.size.x) * k, 1.0f - cell.topLeft.y * k};
            } else {
                g.max = {(pen + static_cast<float>(Advance(*f, cp))) * scale, top + fontSize};
            }
            out.glyphs.push_back(g);
            pen += static_cast<float>(Advance(*f, cp));
        }
    }
    out.size.y = static_cast<float>(_lines.size()) * fontSize;
}

} // namespace qel
