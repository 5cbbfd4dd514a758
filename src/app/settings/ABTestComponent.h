#pragma once

#include "app/settings/UserGroupConfig.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace qel {

// Keeps its object active exactly while the chosen A/B configuration has every bit of
// `groupFlags` (ABTestManager::Instance()); evaluated when it wakes and at each change of the
// configuration, also while the object is inactive. Main thread only.
class ABTestComponent final : public Component {
public:
    std::int32_t groupFlags = 0; // a 32-bit bit set

    void CheckIfEnabled();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    void OnConfigUpdated(const UserGroupConfigUpdatedEvent&);
    bool _subscribed = false;
};

} // namespace qel
