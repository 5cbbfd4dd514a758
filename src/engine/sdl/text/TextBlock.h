#pragma once

#include "engine/backends/ITextMetrics.h"
#include "engine/maths/Colour.h"
#include "engine/maths/Rect.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/sdl/render/SpriteGeometry.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

#include <glm/mat4x4.hpp>

namespace qel {

class Engine;
class FieldVisitor;
class IRenderer;

// Where text sits in its area: vertical then horizontal.
enum class TextAlignment : std::int32_t {
    TopLeft = 0, Top = 1, TopRight = 2,
    Left = 3, Center = 4, Right = 5,
    BottomLeft = 6, Bottom = 7, BottomRight = 8,
};
BOOST_DESCRIBE_ENUM(TextAlignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

// The text of a text component: what it shows and how (font, size, colour, alignment,
// wrapping), laid out lazily through the engine's text backend when something reads the
// layout or draws it, and again only after a change. Sizes are the owner's local units; the
// area is a local rectangle (an empty one aligns the text about its corner point). Part of its
// component; main thread only.
class TextBlock {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    const AssetPath& Font() const { return _font; }
    void SetFont(AssetPath font);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    Colour Color() const { return _color; }
    void SetColor(Colour colour) { _color = colour; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap);

    // The size the text wants: unwrapped, or wrapped at `width` when wrapping is on and the
    // width is above 0.
    glm::vec2 PreferredSize(Engine& engine, float width);

    // The layout in `area`, rasterised for `pixelsPerUnit` (redone only after a change).
    const TextLayout& Layout(Engine& engine, Rect area, float pixelsPerUnit);
    // The box of the laid-out lines in local units (empty text: a zero box at the alignment
    // point).
    Rect LaidOutBounds(Engine& engine, Rect area, float pixelsPerUnit);
    // Appends the glyph quads to `mesh`, drawing and clearing it whenever the glyph page
    // changes.
    void Draw(Engine& engine, IRenderer& renderer, Rect area, float pixelsPerUnit, const glm::mat4& localToWorld,
              SpriteGeometry::Mesh& mesh);
    // Forgets the layout, so the next read lays out again.
    void MarkDirty() { _dirty = true; }

    // "text", "font", "fontSize", "color", "alignment", "wrap".
    void VisitFields(FieldVisitor& visitor);

private:
    FontHandle LoadedFont(Engine& engine);
    // Top-left corner of line `line` in local units.
    glm::vec2 LineOrigin(Rect area, std::size_t line) const;

    std::string _text;
    AssetPath _font;
    float _fontSize = 0.36f;
    Colour _color = Colour::White();
    TextAlignment _alignment = TextAlignment::Center;
    bool _wrap = false;

    FontHandle _fontHandle;
    bool _fontLoaded = false;
    bool _dirty = true;
    float _laidWidth = -1;     // wrap width of the current layout
    float _laidPixels = -1;    // pixels per unit of the current layout
    TextLayout _layout;
};

} // namespace qel
