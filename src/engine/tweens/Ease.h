#pragma once

#include <cstdint>

namespace qel {

// Easing curves of tweens: each maps the elapsed fraction t in [0, 1] to the progress, with
// f(0) = 0 and f(1) = 1 exactly. The default of every tween is OutQuad: 1 - (1 - t)^2, fast at
// the start and settling at the end.
enum class Ease : std::int32_t { Linear = 0, InQuad = 1, OutQuad = 2, InOutQuad = 3, OutCubic = 4, OutBack = 5 };

constexpr Ease DefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

} // namespace qel
