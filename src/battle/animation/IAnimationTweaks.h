#pragma once

namespace qel {

// Optional second interface of an ability animation: when its ability's floating numbers start.
class IAnimationTweaks {
public:
    virtual ~IAnimationTweaks() = default;
    // Seconds after the ability container's first update.
    virtual float GetNextAnimDelay() const = 0;
};

} // namespace qel
