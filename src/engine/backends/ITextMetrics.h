#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

namespace qel {

// A font loaded by the text backend; 0 is "none" (a missing font loads as none).
struct FontHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const FontHandle&) const = default;
};

// How text measures, without drawing it: what layouts and text components need to know their
// preferred sizes on a host without a display. SDL_ttf in the client, a fixed-advance fake in
// tests. Main thread only.
class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;

    // Loads (or finds already loaded) the font at a resource path; none when it is missing.
    virtual FontHandle LoadFont(std::string_view path) = 0;

    // The laid-out size of UTF-8 `text` at `fontSize` (the line height, in the caller's units;
    // the result is in the same units), wrapped at `wrapWidth` when it is above 0. Explicit
    // line breaks always break. A none font measures as the backend's default font.
    virtual glm::vec2 Measure(FontHandle font, float fontSize, std::string_view text, float wrapWidth) const = 0;
};

} // namespace qel
