/*
 * Pairs a source with a destination and feeds the source's current box into it, once on building
 * and again every frame.
 */
#include "ui/layout/DestinationComponent.h"

#include "engine/core/ObjectLog.h"
#include "ui/layout/Utilities.h"

#include <exception>

namespace qel {

void DestinationComponent::Rebuild()
{
    _src.reset();
    _dst.reset();
    try {
        auto src = Utilities::FindSource(*this);
        auto dst = GetDestination();
        // Stored only after both were made, so a failure leaves both null and OnFrame idle.
        _src = std::move(src);
        _dst = std::move(dst);
    } catch (const std::exception& e) {
        ObjectLog::Error(e.what(), this);
        return;
    }
    _dst->ApplyBounds(_src->GetBounds());
}

void DestinationComponent::OnFrame()
{
    if (_src && _dst)
        _dst->ApplyBounds(_src->GetBounds());
}

} // namespace qel
