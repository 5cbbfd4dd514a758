#pragma once

#include "engine/prefabs/AssetPath.h"

namespace qel {

// What a text style sets on a text beyond its colour (ITextStyle): font, font material and
// size. An interface beside the text component that implements it. Main thread only.
class IStyledText {
public:
    virtual ~IStyledText() = default;
    virtual void SetFontMaterial(const AssetPath& material) = 0;
    virtual void SetFontAsset(const AssetPath& font) = 0;
    virtual void SetFontSize(float size) = 0;
};

} // namespace qel
