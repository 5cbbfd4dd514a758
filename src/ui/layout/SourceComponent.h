#pragma once

#include "engine/scene/Component.h"
#include "ui/layout/ISource.h"

#include <memory>

namespace qel {

// Base of every component that offers a box to the layout elements below it. GetSource builds
// a fresh chain on each call; the caller owns it. Building may throw (an unknown enum value, a
// missing reference): the destination being built then stays unlaid.
class SourceComponent : public Component {
public:
    virtual std::unique_ptr<ISource> GetSource() const = 0;
};

// The design screen, centred on its object. While playing it stands for the real screen: its
// chain is the main camera's view.
class VirtualScreen final : public SourceComponent {
public:
    glm::vec2 size{10.8f, 19.2f}; // width and height of the design screen, world units

    std::unique_ptr<ISource> GetSource() const override;
    // "size".
    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace qel
