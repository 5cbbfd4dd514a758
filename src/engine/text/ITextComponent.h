#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace qel {

// A component that shows a text (the text renderer, the canvas text): what the localization
// helpers write into. The drawing side implements it.
class ITextComponent : public Component {
public:
    virtual const std::string& Text() const = 0;
    virtual void SetText(std::string text) = 0;
};

} // namespace qel
