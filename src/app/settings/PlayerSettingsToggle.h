#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace qel {

class ToggleButton;

// Binds a toggle to one boolean player setting: shows the setting when enabled and stores the
// player's changes of the toggle. Main thread only.
class PlayerSettingsToggle final : public Component {
public:
    Ref<ToggleButton> toggle;
    std::string setting;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    bool _state = false;
};

} // namespace qel
