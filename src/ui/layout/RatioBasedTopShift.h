#pragma once

#include "engine/core/Ref.h"
#include "ui/layout/Distance.h"
#include "ui/layout/SourceComponent.h"

namespace qel {

class LayoutBox;

// Its ancestors' box with the top edge pushed down by a share of its height that moves
// linearly from `minShift` percent (the referenced box at or below its minimum ratio) to
// `maxShift` percent (at or above its maximum). Without `ratioSource` the chain cannot be
// built (std::invalid_argument).
class RatioBasedTopShift final : public SourceComponent {
public:
    // The shifted box of a top shift: `_ratioSource` is the referenced box's own chain.
    class ScreenRatioFixSource final : public ISource {
    public:
        ScreenRatioFixSource(std::unique_ptr<ISource> ratioSource, float ratioMin, float ratioMax,
                             std::unique_ptr<ISource> source, float minShift, float maxShift)
            : _ratioSource(std::move(ratioSource)), _ratioMin(ratioMin), _ratioMax(ratioMax),
              _source(std::move(source)), _minShift(minShift), _maxShift(maxShift) {}
        // The referenced box's ratio as a share of [min, max], clamped to [0, 1]; 0 when the
        // limits are equal.
        float FindRatio() const;
        Bounds GetBounds() const override;

    private:
        std::unique_ptr<ISource> _ratioSource;
        float _ratioMin, _ratioMax;
        std::unique_ptr<ISource> _source;
        float _minShift, _maxShift;
        mutable BoxDistance distance;
    };

    Ref<LayoutBox> ratioSource;
    float minShift = 0;
    float maxShift = 0;

    std::unique_ptr<ISource> GetSource() const override;
    // "ratioSource", "minShift", "maxShift".
    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace qel
