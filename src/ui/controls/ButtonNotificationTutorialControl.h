#pragma once

#include "engine/scene/Component.h"

namespace qel {

// The tutorial's add-on of a button: whether the button may show its notification badge. This
// base allows it always; the tutorial's own control refuses it while the tutorial runs.
class ButtonNotificationTutorialControl : public Component {
public:
    virtual bool NotificationAllow() const { return true; }
};

} // namespace qel
