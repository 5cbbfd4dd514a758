#pragma once

#include "engine/core/Ref.h"
#include "ui/layout/Distance.h"
#include "ui/layout/ISource.h"

#include <memory>

namespace qel {

class LayoutBox;

// A source moved in by a box distance. Made with a layout box it reads that box's current
// `margin` at each call (its last copy once the box is gone).
class MarginSource final : public ISource {
public:
    MarginSource(const BoxDistance& margin, std::unique_ptr<ISource> source)
        : _margin(margin), _source(std::move(source)) {}
    MarginSource(const LayoutBox& owner, std::unique_ptr<ISource> source);
    Bounds GetBounds() const override;

private:
    mutable BoxDistance _margin;
    Ref<LayoutBox> _owner; // when set, the margin is read from it
    std::unique_ptr<ISource> _source;
};

// A source shrunk about its centre to a width-to-height ratio within [min, max]: too narrow
// gets a lower height, too wide a lower width; never grown.
class MinMaxRatioSource final : public ISource {
public:
    MinMaxRatioSource(float min, float max, std::unique_ptr<ISource> src) : _min(min), _max(max), _src(std::move(src)) {}
    Bounds GetBounds() const override;

private:
    float _min, _max;
    std::unique_ptr<ISource> _src;
};

} // namespace qel
