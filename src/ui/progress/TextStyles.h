#pragma once

#include "engine/maths/Colour.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

namespace qel {

class Engine;

// A text style asset (a JSON record): font asset and font material by resource path, size and
// colour.
struct TextStyle {
    std::string fontAssetResource;
    std::string fontMaterialResource;
    float fontSize = 1;
    Colour fontColor = Colour::White();

    // The resources at the stored paths (each call resolves again); empty for an empty path.
    AssetPath GetFontAsset() const { return {fontAssetResource}; }
    AssetPath GetFontMaterial() const { return {fontMaterialResource}; }
    // The style asset at `path`, none (with an engine warning) when it is missing or bad.
    static std::optional<TextStyle> Load(const Engine& engine, const AssetPath& path);
};

// Applies a text style to the text on its object (an IStyledText and ITextStyle): material,
// font, colour and, unless ignoreStyleFontSize, size, in this order. Main thread only.
class TextStyleProvider final : public Component {
public:
    AssetPath textStyle; // the style asset, or empty
    bool ignoreStyleFontSize = false;

    // Nothing when it is the current style; else stores and applies it.
    void SetTextStyle(const AssetPath& newTextStyle);
    // "textStyle", "ignoreStyleFontSize".
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override { Apply(); }

private:
    void Apply();
};

// Fits the height of a canvas rectangle (an IUiRectangle) to its text's preferred height
// (ITextStyle) every frame when they differ by more than 0.05, hanging the box below its
// origin. Main thread only.
class TextPreferredHeight final : public Component {
protected:
    void OnFrame() override;
};

// Cycles the hue of its sprite (an ISpriteColour) once every 5 s, keeping saturation and value,
// with full alpha. Main thread only.
class ColorShuffle final : public Component {
public:
    // The colour a step of `deltaTime` seconds gives.
    static Colour Step(Colour colour, float deltaTime);

protected:
    void OnFrame() override;
};

} // namespace qel
