/*
 * Reads JSON style assets and pushes them onto a text, fits a rectangle's height to its text, and
 * rotates a sprite's hue. Loading gives either a filled style or none, and with none the provider
 * returns before its first setter, so a bad asset leaves the text as it was. The two per-frame
 * components keep no state of their own and start each frame from what the rectangle or sprite
 * currently reports.
 */
#include "ui/progress/TextStyles.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "engine/prefabs/FieldVisitor.h"
#include "foundation/json/JsonRecord.h"
#include "engine/text/ITextStyle.h"
#include "ui/layout/IUiRectangle.h"
#include "engine/text/IStyledText.h"
#include "engine/text/ITextLayout.h"
#include "engine/views/ISpriteColour.h"
#include "engine/views/ISpriteSize.h"

#include <algorithm>
#include <cmath>

namespace qel {
namespace {

struct TextStyleRecord {
    std::string fontAssetResource;
    std::string fontMaterialResource;
    float fontSize = 1;
    std::vector<float> fontColor{1, 1, 1, 1};
};
BOOST_DESCRIBE_STRUCT(TextStyleRecord, (), (fontAssetResource, fontMaterialResource, fontSize, fontColor))

} // namespace

std::optional<TextStyle> TextStyle::Load(const Engine& engine, const AssetPath& path)
{
    if (path.Empty())
        return std::nullopt;
    const auto text = engine.AssetBackend().ReadText(path.path);
    std::string error;
    std::optional<TextStyleRecord> record;
    if (text)
        record = JsonRecord::Parse<TextStyleRecord>(*text, &error);
    // The size check guards the indexing below: a colour array of three numbers is refused just as
    // JSON that does not parse.
    if (!record || record->fontColor.size() != 4) {
        ObjectLog::Warning("Text style " + path.path + (text ? " is not a style: " + error : " not found"), nullptr);
        return std::nullopt;
    }
    const auto& c = record->fontColor;
    return TextStyle{record->fontAssetResource, record->fontMaterialResource, record->fontSize, {c[0], c[1], c[2], c[3]}};
}

void TextStyleProvider::SetTextStyle(const AssetPath& newTextStyle)
{
    if (newTextStyle == textStyle)
        return;
    // Stored first because Apply reads the member. The path stays even if its style fails to load,
    // so setting the same path again does not retry.
    textStyle = newTextStyle;
    Apply();
}

void TextStyleProvider::Apply()
{
    auto* styled = Owner().Get<IStyledText>();
    if (!styled)
        return;
    const auto style = TextStyle::Load(GetEngine(), textStyle);
    if (!style)
        return;
    styled->SetFontMaterial(style->GetFontMaterial());
    styled->SetFontAsset(style->GetFontAsset());
    if (auto* colour = Owner().Get<ITextStyle>())
        colour->SetTextColour(style->fontColor);
    if (!ignoreStyleFontSize)
        styled->SetFontSize(style->fontSize);
}

void TextStyleProvider::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("textStyle", textStyle);
    visitor.Field("ignoreStyleFontSize", ignoreStyleFontSize);
}

void TextPreferredHeight::OnFrame()
{
    auto* text = Owner().Get<ITextStyle>();
    auto* rect = Owner().Get<IUiRectangle>();
    if (!text || !rect)
        return;
    const float preferred = text->PreferredTextSize().y;
    const glm::vec2 size = rect->RectSize();
    // The position is written only together with a new height: a box of height 1.00 with a
    // preferred 1.04 keeps both, while a preferred 1.10 changes both.
    if (std::abs(size.y - preferred) <= 0.05f)
        return;
    rect->SetRectSize({size.x, preferred});
    Transform& t = GetTransform();
    t.SetLocalPosition({t.LocalPosition().x, -preferred, 0});
}

// Pure red {1, 0, 0} stepped by 0.5 s goes from hue 0 to 0.1, so hp is 0.6, c is 1 and x is 0.6;
// sector 0 then gives {1, 0.6, 0, 1}.
Colour ColorShuffle::Step(Colour colour, float deltaTime)
{
    // RGB to HSV.
    const float r = colour.r, g = colour.g, b = colour.b;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float d = max - min;
    float h = 0;
    // A grey has no spread, so its hue stays 0 and the division is avoided; its saturation is 0
    // too, and it comes out unchanged but opaque.
    if (d > 0) {
        if (max == r)
            h = std::fmod((g - b) / d, 6.0f);
        else if (max == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
        // fmod keeps the sign, so a red with more blue than green lands below 0: {1, 0, 0.5} gives
        // -0.083, which becomes 0.917.
        if (h < 0)
            h += 1;
    }
    const float s = max > 0 ? d / max : 0;
    const float v = max;
    h += 0.2f * deltaTime;
    if (h > 1)
        h -= 1;
    // HSV to RGB.
    const float c = v * s;
    const float hp = h * 6;
    const float x = c * (1 - std::abs(std::fmod(hp, 2.0f) - 1));
    float rr = 0, gg = 0, bb = 0;
    // A hue of exactly 1 is not wrapped above and makes hp 6; the modulo returns it to sector 0,
    // where x is 0, as for hue 0.
    switch (static_cast<int>(hp) % 6) {
    case 0: rr = c; gg = x; break;
    case 1: rr = x; gg = c; break;
    case 2: gg = c; bb = x; break;
    case 3: gg = x; bb = c; break;
    case 4: rr = x; bb = c; break;
    default: rr = c; bb = x; break;
    }
    const float m = v - c;
    return {rr + m, gg + m, bb + m, 1};
}

void ColorShuffle::OnFrame()
{
    if (auto* sprite = Owner().Get<ISpriteColour>())
        sprite->SetSpriteColour(Step(sprite->SpriteColour(), GetEngine().Time().DeltaTime()));
}

} // namespace qel
