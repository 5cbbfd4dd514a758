/*
 * Maps an elapsed fraction to a progress value with closed-form curves, pinning both ends before
 * the curve is chosen.
 */
#include "engine/tweens/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qel {

float Evaluate(Ease ease, float t)
{
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::OutBack: {
        constexpr float c1 = 1.70158f;
        constexpr float c3 = c1 + 1.0f;
        const float u = t - 1.0f;
        // Overshoots before it settles: at t = 0.5, u is -0.5 and the result is about 1.088.
        return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * t));
    case Ease::Flash: {
        if (t >= 0.5f)
            return 1.0f;
        const float u = 2.0f * t;
        return u * u * (3.0f - 2.0f * u);
    }
    }
    // Reached by a value outside the enumerators, which then behaves as Linear.
    return t;
}

} // namespace qel
