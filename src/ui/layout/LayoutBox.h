#pragma once

#include "ui/layout/Distance.h"
#include "ui/layout/SourceComponent.h"

namespace qel {

// A region inside its ancestors' box: margins first, then the width-to-height ratio limits.
// Chains read `margin` live and copy the ratio limits when built.
class LayoutBox final : public SourceComponent {
public:
    BoxDistance margin;
    float minRatio = -100;
    float maxRatio = 100;

    std::unique_ptr<ISource> GetSource() const override;
    // "margin", "minRatio", "maxRatio".
    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace qel
