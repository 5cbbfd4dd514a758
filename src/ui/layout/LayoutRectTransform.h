#pragma once

#include "ui/layout/DestinationComponent.h"

namespace qel {

// Lays out the UI rectangle on its object (an IUiRectangle): the rectangle's world position
// takes the box centre (its world z kept) and its size the box size divided by the local scale
// read when the chain was built. Without a rectangle, or with a zero local scale x or y, the
// element is not laid out.
class LayoutRectTransform final : public DestinationComponent {
public:
    std::unique_ptr<IDestination> GetDestination() override;
};

} // namespace qel
