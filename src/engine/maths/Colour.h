#pragma once

#include <glm/vec4.hpp>

namespace qel {

// A linear RGBA colour, each channel 0..1 (values outside are kept). Authored as [r, g, b, a].
struct Colour {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Colour White() { return {1, 1, 1, 1}; }
    static constexpr Colour Black() { return {0, 0, 0, 1}; }
    static constexpr Colour Red() { return {1, 0, 0, 1}; }
    static constexpr Colour Clear() { return {0, 0, 0, 0}; }

    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    bool operator==(const Colour&) const = default;
};

} // namespace qel
