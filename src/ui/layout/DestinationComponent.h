#pragma once

#include "engine/scene/Component.h"
#include "ui/layout/IDestination.h"
#include "ui/layout/ISource.h"

#include <memory>

namespace qel {

// Base of every laid-out component. When its object wakes it builds its chain once (the source
// found above it and its own destination) and applies it at once, so the object is in place
// before its first frame; every frame it applies the chain again, so a resize or a camera
// change reaches it in the same frame. It owns the chain. A chain that cannot be built (an
// unknown enum value, a zero-size local box, a missing rectangle or sprite, a missing
// reference) is written once to the engine log with this component as context, and the
// element is then left as it is.
class DestinationComponent : public Component {
public:
    virtual std::unique_ptr<IDestination> GetDestination() = 0;

    // Builds the chain again (the values copied into it are read anew) and applies it.
    void Rebuild();
    // True when the chain was built.
    bool IsLaidOut() const { return _src && _dst; }

protected:
    void OnWake() override { Rebuild(); }
    void OnFrame() override;

private:
    std::unique_ptr<ISource> _src;
    std::unique_ptr<IDestination> _dst;
};

} // namespace qel
