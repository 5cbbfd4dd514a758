/*
 * Builds chains of boxes in which a component wraps the source found above it; no box is computed
 * until GetBounds is called on the outer end. That call runs inward to the root box first, and
 * margins, ratio limits and shifts are applied on the way back out. Utilities::FindSource joins a
 * component to the chain of an ancestor.
 */
#include "ui/layout/LayoutSources.h"

#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "ui/layout/LayoutBox.h"
#include "ui/layout/LayoutZone.h"
#include "ui/layout/RatioBasedTopShift.h"
#include "ui/layout/Utilities.h"

#include <algorithm>
#include <stdexcept>

namespace qel {

// The const_cast is there for the Ref, which holds a non-const LayoutBox; GetBounds only reads
// through it.
MarginSource::MarginSource(const LayoutBox& owner, std::unique_ptr<ISource> source)
    : _margin(owner.margin), _owner(const_cast<LayoutBox*>(&owner)), _source(std::move(source))
{
}

Bounds MarginSource::GetBounds() const
{
    if (const LayoutBox* owner = _owner.Get())
        _margin = owner->margin;
    return _margin.Calculate(_source->GetBounds());
}

Bounds MinMaxRatioSource::GetBounds() const
{
    Bounds b = _src->GetBounds();
    const glm::vec3 size = b.Size();
    const float r = size.x / size.y;
    // A 10 by 20 box has ratio 0.5; with a minimum of 1 its half height becomes 5, so it ends 10
    // by 10 about the same centre.
    if (r < _min)
        b.extents.y = size.x / _min * 0.5f;
    else if (r > _max)
        b.extents.x = size.y * _max * 0.5f;
    return b;
}

std::unique_ptr<ISource> LayoutBox::GetSource() const
{
    // The ratio limits go outside the margin, so they hold for the box left after it. They are
    // copied here: a later change to them shows only in a newly built chain, unlike a change of
    // margin.
    return std::make_unique<MinMaxRatioSource>(minRatio, maxRatio,
                                               std::make_unique<MarginSource>(*this, Utilities::FindSource(*this)));
}

void LayoutBox::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("margin", margin);
    visitor.Field("minRatio", minRatio);
    visitor.Field("maxRatio", maxRatio);
}

std::unique_ptr<ISource> LayoutZone::GetSource() const
{
    auto parent = Utilities::FindSource(*this);
    switch (zone) {
    case Zone::FullScreen:
        return parent;
    case Zone::SafeViewable:
        return ScreenSafeArea(GetEngine().GetScreen(), std::move(parent));
    case Zone::SafeTouchable:
        return std::make_unique<MarginSource>(BoxDistance(0, Distance::Unit::Percent),
                                              ScreenSafeArea(GetEngine().GetScreen(), std::move(parent)));
    }
    throw std::invalid_argument("Unknown zone");
}

std::unique_ptr<ISource> LayoutZone::ScreenSafeArea(const Screen& screen, std::unique_ptr<ISource> source)
{
    const Rect safe = screen.SafeArea();
    const float w = static_cast<float>(screen.Width());
    const float h = static_cast<float>(screen.Height());
    const glm::vec2 max = safe.Max();
    // The insets run top, right, bottom, left. On a screen 2000 high with a safe area from y 100
    // to 1800, top is 10 and bottom 5 percent.
    const BoxDistance insets((1 - max.y / h) * 100, (1 - max.x / w) * 100, safe.y * 100 / h, safe.x * 100 / w);
    return std::make_unique<MarginSource>(insets, std::move(source));
}

void LayoutZone::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("zone", zone);
}

float RatioBasedTopShift::ScreenRatioFixSource::FindRatio() const
{
    // Equal limits would make the divisor below zero.
    if (_ratioMin == _ratioMax)
        return 0;
    const glm::vec3 q = _ratioSource->GetBounds().Size();
    const float ratio = q.x / q.y;
    return std::clamp((ratio - _ratioMin) / (_ratioMax - _ratioMin), 0.0f, 1.0f);
}

Bounds RatioBasedTopShift::ScreenRatioFixSource::GetBounds() const
{
    // Limits 1 and 2 with a ratio of 1.5 give a share of 0.5, so shifts of 10 and 30 put the top
    // distance at 20 percent.
    distance.top = Distance{_minShift + (_maxShift - _minShift) * FindRatio(), Distance::Unit::Percent};
    return distance.Calculate(_source->GetBounds());
}

std::unique_ptr<ISource> RatioBasedTopShift::GetSource() const
{
    const LayoutBox* box = ratioSource.Get();
    if (!box)
        throw std::invalid_argument("RatioBasedTopShift needs its ratioSource");
    return std::make_unique<ScreenRatioFixSource>(box->GetSource(), box->minRatio, box->maxRatio,
                                                  Utilities::FindSource(*this), minShift, maxShift);
}

void RatioBasedTopShift::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("ratioSource", ratioSource);
    visitor.Field("minShift", minShift);
    visitor.Field("maxShift", maxShift);
}

} // namespace qel
