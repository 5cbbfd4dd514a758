#pragma once

#include "engine/render/Renderer.h"
#include "engine/sdl/text/TextBlock.h"
#include "engine/text/ITextArea.h"
#include "engine/text/ITextComponent.h"
#include "engine/text/ITextLayout.h"
#include "engine/text/ITextStyle.h"
#include "engine/text/IStyledText.h"

namespace qel {

// Text drawn in its object's plane (world units): the text, its font and font material, size,
// colour, alignment and wrapping within an area centred on the object (a zero area aligns
// the text about the object's origin). The layout is made when something reads it (preferred
// size, bounds, character count) or draws it, and again after a change. It is the text view the
// UI framework drives (area, colour, preferred size, layout, style). Main thread only.
class TextRenderer : public Renderer,
                     public ITextComponent,
                     public ITextArea,
                     public ITextStyle,
                     public ITextLayout,
                     public IStyledText {
public:
    const std::string& Text() const override { return _block.Text(); }
    void SetText(std::string text) override { _block.SetText(std::move(text)); }
    TextBlock& Block() { return _block; }
    const AssetPath& FontMaterial() const { return _fontMaterial; }
    void SetFontMaterial(const AssetPath& material) override { _fontMaterial = material; }
    glm::vec2 Area() const { return _area; }
    void SetArea(glm::vec2 area) { _area = area; }
    void SetTextArea(glm::vec2 area) override { _area = area; }
    void SetFontAsset(const AssetPath& font) override { _block.SetFont(font); }
    void SetFontSize(float size) override { _block.SetFontSize(size); }
    void SetTextColour(Colour colour) override { _block.SetColor(colour); }
    Colour TextColour() const override { return _block.Color(); }
    glm::vec2 PreferredTextSize() override { return PreferredSize(); }

    // The size the text wants (wrapped at the area's width when wrapping is on).
    glm::vec2 PreferredSize();
    // The laid-out lines' box in local units.
    Bounds TextBounds() const override;
    // Laid-out code points (spaces included); 0 for empty text.
    std::int32_t CharacterCount() override;
    // Forgets the layout (the next read lays out again).
    void ClearLayout() override { _block.MarkDirty(); }

    Bounds WorldBounds() const override;
    void Draw(IRenderer& renderer) override;

    // The text fields, "fontMaterial" and "area" after the renderer's fields.
    void VisitFields(FieldVisitor& visitor) override;

private:
    Rect AreaRect() const;

    mutable TextBlock _block; // the layout is a cache, read from const callers too
    AssetPath _fontMaterial;
    glm::vec2 _area{0.0f};
    SpriteGeometry::Mesh _mesh;
};

} // namespace qel
