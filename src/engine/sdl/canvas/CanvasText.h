#pragma once

#include "engine/sdl/canvas/Graphic.h"
#include "engine/sdl/text/TextBlock.h"
#include "engine/text/ITextComponent.h"

namespace qel {

// A canvas text: the text block laid out in its rectangle (wrapped at its width when wrapping
// is on), drawn in the graphic's colour. Main thread only.
class CanvasText : public Graphic, public ITextComponent {
public:
    const std::string& Text() const override { return _block.Text(); }
    void SetText(std::string text) override { _block.SetText(std::move(text)); }
    TextBlock& Block() { return _block; }

    // The height the text needs at the rectangle's width (wrapping as set), and its unwrapped
    // width, in local units.
    float PreferredHeight() const;
    float PreferredWidth() const;
    // Laid-out code points (spaces included).
    std::int32_t CharacterCount() const;

    void Draw(IRenderer& renderer) override;

    // The text fields after the graphic's ("color" is the graphic's).
    void VisitFields(FieldVisitor& visitor) override;

private:
    mutable TextBlock _block; // the layout is a cache, read from const callers too
    SpriteGeometry::Mesh _mesh;
};

} // namespace qel
