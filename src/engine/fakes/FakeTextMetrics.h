#pragma once

#include "engine/backends/ITextMetrics.h"

namespace qel {

// Fixed-advance text: every UTF-8 code point is 0.5 x fontSize wide, every line fontSize high;
// wrapping breaks at spaces (a word longer than the width stays whole). Every font path loads.
class FakeTextMetrics final : public ITextMetrics {
public:
    FontHandle LoadFont(std::string_view path) override;
    glm::vec2 Measure(FontHandle font, float fontSize, std::string_view text, float wrapWidth) const override;
};

} // namespace qel
