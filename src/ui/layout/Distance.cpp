/*
 * Resolves percentage distances against a box and applies four of them as margins. A Distance
 * first becomes an (x, y) pair, from which BoxDistance picks the part that fits each edge, then
 * shifts the centre and changes the size.
 */
#include "ui/layout/Distance.h"

#include "engine/prefabs/FieldVisitor.h"
#include "foundation/localization/CompositeFormat.h"

#include <algorithm>

#include <boost/describe/enum_to_string.hpp>

namespace qel {

glm::vec2 Distance::Calculate(glm::vec2 size) const
{
    const float k = value * 0.01f;
    switch (unit) {
    // For value 10 and a 400 by 200 box, Percent gives (40, 20), PercentMinSize and PercentHeight
    // give (20, 20), and PercentMaxSize and PercentWidth give (40, 40).
    case Unit::Percent: return {size.x * k, size.y * k};
    case Unit::PercentMinSize: return Calculate(std::min(size.x, size.y));
    case Unit::PercentMaxSize: return Calculate(std::max(size.x, size.y));
    case Unit::PercentWidth: return Calculate(size.x);
    case Unit::PercentHeight: return Calculate(size.y);
    }
    return {0, 0};
}

glm::vec2 Distance::Calculate(float size) const
{
    const float v = value * size * 0.01f;
    return {v, v};
}

std::string Distance::ToString() const
{
    return Format("{0} {1}", value, boost::describe::enum_to_string(unit, "?"));
}

void Distance::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("value", value);
    visitor.Field("unit", unit);
}

Bounds BoxDistance::Calculate(const Bounds& box) const
{
    const glm::vec3 s3 = box.Size();
    const glm::vec2 s{s3.x, s3.y};
    const float t = top.Calculate(s).y;
    const float r = right.Calculate(s).x;
    const float b = bottom.Calculate(s).y;
    const float l = left.Calculate(s).x;
    // The centre moves by half the difference of opposite margins. A box from -50 to 50 with l =
    // 10 and r = 30 gets centre -10 and width 60, so it runs from -40 to 20. Depth is left alone.
    return Bounds::FromCenterSize(box.center + glm::vec3((l - r) / 2, (b - t) / 2, 0),
                                  s3 + glm::vec3(-(l + r), -(t + b), 0));
}

std::string BoxDistance::ToString() const
{
    return Format("(top={0}, right={1}, bottom={2}, left={3})", top.ToString(), right.ToString(), bottom.ToString(),
                  left.ToString());
}

void BoxDistance::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("top", top);
    visitor.Field("right", right);
    visitor.Field("bottom", bottom);
    visitor.Field("left", left);
}

} // namespace qel
