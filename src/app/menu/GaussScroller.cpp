/*
 * Maps layer depths to heights through a curve, and inverts that curve numerically when the prefab
 * gives too few depths. On waking, ComputeDepths walks the layers from the first one up and asks
 * FindX for the depth that gives each authored gap.
 */
#include "app/menu/GaussScroller.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qel {

float GaussScroller::GetGaussValue(float x) const
{
    return a * std::exp(-(x - b) * (x - b) / (2 * c * c)) + d * (x - b);
}

float GaussScroller::GetLayerDepth(std::int32_t layer) const
{
    if (layer < 0 || static_cast<std::size_t>(layer) >= layerPosition.size())
        return 0;
    return layerPosition[static_cast<std::size_t>(layer)];
}

bool GaussScroller::Approximately(float x, float y)
{
    const float scale = std::max(std::abs(x), std::abs(y));
    // The comparison is strict, so without the tiny floor two zeros would not count as equal.
    return std::abs(y - x) < std::max(0.000001f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

float GaussScroller::FindX(float left, float right, const std::function<float(float)>& f, float value)
{
    float mid = (left + right) / 2;
    for (int round = 0; round < 100; ++round) {
        const float v = f(mid);
        if (Approximately(left, right) || Approximately(value, v))
            break;
        if (v > value)
            right = mid;
        else
            left = mid;
        mid = (left + right) / 2;
    }
    return mid;
}

void GaussScroller::OnWake()
{
    // Must come before ComputeDepths, which measures heights through GetPosition and so through
    // _x0.
    _x0 = GetGaussValue(0);
    if (layerPosition.size() < layers.size())
        ComputeDepths();
}

void GaussScroller::ComputeDepths()
{
    std::vector<float> depths(layers.size(), 0.0f);
    const auto p = [this](float x) { return GetPosition(x); };
    float pos = 0;
    for (std::size_t k = 1; k < layers.size(); ++k) {
        const float yk = layers[k] ? layers[k]->GetTransform().LocalPosition().y : 0.0f;
        const float yPrev = layers[k - 1] ? layers[k - 1]->GetTransform().LocalPosition().y : 0.0f;
        const float gap = (yk - yPrev) / maxHeight;
        // Below b - c, the steepest point of the bell, the next depth is searched between the
        // current one and the peak b. With the default curve and maxHeight 100, a first gap of 40
        // is 0.4 and gives a depth of about 0.38. From there on, the step is the width of a window
        // centred on the steepest point that spans the gap, at most 2c.
        if (pos < b - c) {
            const float from = pos;
            pos = FindX(pos, b, [&](float x) { return p(x) - p(from); }, gap);
        } else {
            const float steep = b - c;
            pos += FindX(0, 2 * c, [&](float w) { return p(steep + w / 2) - p(steep - w / 2); }, gap);
        }
        depths[k] = pos;
    }
    layerPosition = std::move(depths);
}

void GaussScroller::VisitFields(FieldVisitor& visitor)
{
    ParallaxDepthScroller::VisitFields(visitor);
    visitor.Field("layerPosition", layerPosition);
    visitor.Field("a", a);
    visitor.Field("b", b);
    visitor.Field("c", c);
    visitor.Field("d", d);
}

} // namespace qel
