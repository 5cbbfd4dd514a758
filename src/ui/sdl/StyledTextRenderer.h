#pragma once

#include "engine/sdl/render/TextRenderer.h"
#include "ui/controls/ITextArea.h"
#include "ui/facade/ITextStyle.h"

namespace qel {

// The SDL text renderer as the UI framework drives it: colour and preferred size for floating
// texts and popups, the text area for kit-control labels.
class StyledTextRenderer final : public TextRenderer, public ITextStyle, public ITextArea {
public:
    void SetTextColour(Colour colour) override { Block().SetColor(colour); }
    glm::vec2 PreferredTextSize() override { return PreferredSize(); }
    void SetTextArea(glm::vec2 area) override { SetArea(area); }
};

} // namespace qel
