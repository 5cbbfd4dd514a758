#pragma once

#include "app/menu/ParallaxDepthScroller.h"

#include <functional>
#include <vector>

namespace qel {

// The depth scroller on a bell curve over a rising line:
// G(x) = a exp(-(x - b)^2 / (2 c^2)) + d (x - b), and a layer at depth x stands at
// P(x) = G(x) - G(0). Without authored depths (`layerPosition`, one per layer) it computes them
// when it wakes so that the curve reproduces the layers' authored spacing; later layout changes
// leave them as they are.
class GaussScroller final : public ParallaxDepthScroller {
public:
    float GetLayerDepth(std::int32_t layer) const override;
    float GetPosition(float depth) const override { return GetGaussValue(depth) - _x0; }
    float GetGaussValue(float x) const;

    // Bisection for an increasing f on [left, right]: the x where f(x) is about `value`, or an
    // end of the interval when f does not reach it there (at most 100 rounds).
    static float FindX(float left, float right, const std::function<float(float)>& f, float value);
    // Equal within 0.000001 of the larger magnitude (at least 8 times the smallest positive float).
    static bool Approximately(float x, float y);

    void VisitFields(FieldVisitor& visitor) override;

    std::vector<float> layerPosition;
    float a = 1;
    float b = 1;
    float c = 0.5f;
    float d = 0.2f;

protected:
    void OnWake() override;

private:
    void ComputeDepths();

    float _x0 = 0;
};

} // namespace qel
