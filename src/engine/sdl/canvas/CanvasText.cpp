/*
 * Connects a text block to the canvas: the rectangle, colour and matrix come from the graphic,
 * while the block holds the text settings and does the layout. Measuring and drawing both read the
 * rectangle at the time of the call, so a resize needs no notice here.
 */
#include "engine/sdl/canvas/CanvasText.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/sdl/render/PixelScale.h"

namespace qel {

float CanvasText::PreferredHeight() const
{
    return _block.PreferredSize(GetEngine(), LocalRect().width).y;
}

float CanvasText::PreferredWidth() const
{
    // A width of 0 asks for the size without wrapping, whatever the rectangle's width.
    return _block.PreferredSize(GetEngine(), 0.0f).x;
}

std::int32_t CanvasText::CharacterCount() const
{
    return _block.Layout(GetEngine(), LocalRect(), ScreenPixelsPerUnit(*this)).characterCount;
}

void CanvasText::Draw(IRenderer& renderer)
{
    // The graphic's colour is the one that counts, so it is copied into the block before every
    // draw.
    _block.SetColor(Color());
    _block.Draw(GetEngine(), renderer, LocalRect(), ScreenPixelsPerUnit(*this), GetTransform().LocalToWorld(), _mesh);
}

void CanvasText::VisitFields(FieldVisitor& visitor)
{
    Graphic::VisitFields(visitor);
    // The block's own colour field is not authored here: the graphic's colour is the text's.
    std::string text = _block.Text();
    // The visitor works on local copies, and the setters below carry any change it made back into
    // the block.
    AssetPath font = _block.Font();
    float size = _block.FontSize();
    TextAlignment alignment = _block.Alignment();
    bool wrap = _block.Wrap();
    visitor.Field("text", text);
    visitor.Field("font", font);
    visitor.Field("fontSize", size);
    visitor.Field("alignment", alignment);
    visitor.Field("wrap", wrap);
    _block.SetText(std::move(text));
    _block.SetFont(std::move(font));
    _block.SetFontSize(size);
    _block.SetAlignment(alignment);
    _block.SetWrap(wrap);
}

} // namespace qel
