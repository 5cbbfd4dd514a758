#pragma once

namespace qel {

// The height of a content, in its layout object's local units: what the scrollers use as their
// range.
class IVerticalLayoutSize {
public:
    virtual ~IVerticalLayoutSize() = default;
    virtual float CalcTotalHeight() = 0;
};

} // namespace qel
