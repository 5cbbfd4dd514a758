/*
 * Keeps a text's settings beside a cached layout and turns that layout into textured quads.
 * Setters that affect line breaking or glyph size mark the layout dirty, and Layout rebuilds it
 * when it is next asked for. Alignment and colour are applied afterwards, in LineOrigin and Draw,
 * so changing them costs no new layout. LineOrigin reads the cached layout, which is why
 * LaidOutBounds and Draw call Layout first.
 */
#include "engine/sdl/text/TextBlock.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"

#include <algorithm>
#include <cmath>

#include <glm/vec4.hpp>

namespace qel {

void TextBlock::SetText(std::string text)
{
    if (text != _text) {
        _text = std::move(text);
        _dirty = true;
    }
}

void TextBlock::SetFont(AssetPath font)
{
    if (font != _font) {
        _font = std::move(font);
        // The old handle belongs to the previous path; LoadedFont fetches a new one on next use.
        _fontLoaded = false;
        _dirty = true;
    }
}

void TextBlock::SetFontSize(float size)
{
    if (size != _fontSize) {
        _fontSize = size;
        _dirty = true;
    }
}

void TextBlock::SetWrap(bool wrap)
{
    if (wrap != _wrap) {
        _wrap = wrap;
        _dirty = true;
    }
}

FontHandle TextBlock::LoadedFont(Engine& engine)
{
    if (!_fontLoaded) {
        // Set whatever the outcome, so a font that fails to load is asked for once per change. An
        // empty path gives the none handle, which leaves the choice of font to the backend.
        _fontLoaded = true;
        _fontHandle = _font.Empty() ? FontHandle{} : engine.TextBackend().LoadFont(_font.path);
    }
    return _fontHandle;
}

// Measures afresh on each call and leaves the cached layout alone.
glm::vec2 TextBlock::PreferredSize(Engine& engine, float width)
{
    return engine.TextBackend().Measure(LoadedFont(engine), _fontSize, _text, _wrap && width > 0 ? width : 0.0f);
}

const TextLayout& TextBlock::Layout(Engine& engine, Rect area, float pixelsPerUnit)
{
    const float width = _wrap && area.width > 0 ? area.width : 0.0f;
    // Rasterised size changes of less than half a pixel per line keep the layout.
    const bool pixelsChanged = std::abs(pixelsPerUnit - _laidPixels) * _fontSize >= 0.5f;
    // The pixel change is taken against the density of the last layout, so small steps add up. At
    // font size 0.36 laid out for 100, a density of 101 (0.36 pixels) keeps the layout and 102
    // (0.72) redoes it.
    if (_dirty || width != _laidWidth || pixelsChanged) {
        engine.TextBackend().Layout(LoadedFont(engine), _fontSize, _text, width, pixelsPerUnit, _layout);
        _dirty = false;
        _laidWidth = width;
        _laidPixels = pixelsPerUnit;
    }
    return _layout;
}

glm::vec2 TextBlock::LineOrigin(Rect area, std::size_t line) const
{
    // Relies on the enum's order in rows of three: Right is 5, so column 2 and row 1.
    const auto a = static_cast<int>(_alignment);
    const int column = a % 3; // 0 left, 1 centre, 2 right
    const int row = a / 3;    // 0 top, 1 middle, 2 bottom
    const float lineWidth = line < _layout.lineWidths.size() ? _layout.lineWidths[line] : 0.0f;
    const float height = _layout.size.y;
    float x = area.x;
    if (column == 1)
        x = area.x + (area.width - lineWidth) * 0.5f;
    else if (column == 2)
        x = area.x + area.width - lineWidth;
    float top = area.y + area.height;
    // Local y points up. In an area from 0 to 10, text 4 high has its top at 7 and so fills 3 to
    // 7.
    if (row == 1)
        top = area.y + (area.height + height) * 0.5f;
    else if (row == 2)
        top = area.y + height;
    return {x, top - static_cast<float>(line) * _fontSize};
}

Rect TextBlock::LaidOutBounds(Engine& engine, Rect area, float pixelsPerUnit)
{
    Layout(engine, area, pixelsPerUnit);
    // At least one pass, so empty text still yields the alignment point, with zero width and
    // height.
    const std::size_t lines = std::max<std::size_t>(1, _layout.lineWidths.size());
    float minX = 0;
    float maxX = 0;
    for (std::size_t i = 0; i < lines; ++i) {
        const glm::vec2 o = LineOrigin(area, i);
        const float w = i < _layout.lineWidths.size() ? _layout.lineWidths[i] : 0.0f;
        minX = i == 0 ? o.x : std::min(minX, o.x);
        maxX = i == 0 ? o.x + w : std::max(maxX, o.x + w);
    }
    const float top = LineOrigin(area, 0).y;
    return {minX, top - _layout.size.y, maxX - minX, _layout.size.y};
}

// Uses `mesh` as a working buffer: whatever it held is cleared at the start, and it is empty again
// on return.
void TextBlock::Draw(Engine& engine, IRenderer& renderer, Rect area, float pixelsPerUnit, const glm::mat4& localToWorld,
                     SpriteGeometry::Mesh& mesh)
{
    Layout(engine, area, pixelsPerUnit);
    mesh.Clear();
    TextureHandle page;
    auto flush = [&] {
        if (!mesh.indices.empty())
            renderer.DrawTriangles(page, mesh.vertices, mesh.indices);
        mesh.Clear();
    };
    std::int32_t line = -1;
    glm::vec2 origin{0.0f};
    for (const TextGlyph& g : _layout.glyphs) {
        if (!g.texture)
            continue;
        // Indices are 16 bits wide, so a batch ends at 16383 quads (65532 vertices) even on the
        // same page. The flush must come before `page` changes, since it draws with the current
        // value.
        if (g.texture != page || mesh.vertices.size() + 4 > 65535) {
            flush();
            page = g.texture;
        }
        if (g.line != line) {
            line = g.line;
            origin = LineOrigin(area, static_cast<std::size_t>(line));
            // LineOrigin has already moved down by this amount, so without adding it back the
            // offset would count twice.
            origin.y += static_cast<float>(line) * _fontSize; // glyph boxes carry their line's offset
        }
        // Glyph boxes measure y downwards from the top of the text, so max.y gives the lower edge
        // here.
        const glm::vec2 p0{origin.x + g.min.x, origin.y - g.max.y};
        const glm::vec2 p1{origin.x + g.max.x, origin.y - g.min.y};
        const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
        const glm::vec2 corners[4] = {{p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}};
        const glm::vec2 uvs[4] = {{g.uvMin.x, g.uvMin.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMin.x, g.uvMax.y}};
        for (int i = 0; i < 4; ++i)
            mesh.vertices.push_back({glm::vec3(localToWorld * glm::vec4(corners[i], 0.0f, 1.0f)), uvs[i], _color});
        for (std::uint16_t i : {0, 1, 2, 0, 2, 3})
            mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
    }
    // Draws the last batch, which no page change has sent.
    flush();
}

void TextBlock::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("text", _text);
    // The visitor may write straight into the members, past the setters, so a font change is found
    // by comparing with this copy.
    const AssetPath font = _font;
    visitor.Field("font", _font);
    if (_font != font)
        _fontLoaded = false;
    visitor.Field("fontSize", _fontSize);
    visitor.Field("color", _color);
    visitor.Field("alignment", _alignment);
    visitor.Field("wrap", _wrap);
    // The other fields are not compared, so each visit leads to a new layout on the next read.
    _dirty = true;
}

} // namespace qel
