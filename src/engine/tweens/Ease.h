#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace qel {

// Easing curves of tweens: each maps the elapsed fraction t in [0, 1] to the progress, with
// f(0) = 0 and f(1) = 1 exactly. The default of every tween is OutQuad: 1 - (1 - t)^2, fast at
// the start and settling at the end. InOutSine is (1 - cos(pi t)) / 2. Flash is a burst: the
// whole change happens in the first half (a smooth step over t in [0, 0.5]) and then holds.
enum class Ease : std::int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    OutCubic = 4,
    OutBack = 5,
    InOutSine = 6,
    Flash = 7
};
BOOST_DESCRIBE_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack, InOutSine, Flash)

constexpr Ease DefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

} // namespace qel
