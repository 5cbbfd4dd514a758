#pragma once

#include "devtools/telemetry/TelemetryEvents.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "ui/taps/TapController.h"
#include "ui/taps/TapTypes.h"

#include <memory>
#include <string>

namespace qel {

// Reports every tap: "Click" for a click and "TapEnd" [inDrag, tap time] for the end of a long
// press or drag, each a big event whose text is the path of the control that took the tap
// (its object's and ancestors' names from the root, each followed by "."; empty when that is
// no scene component). Waits for the current tap dispatcher and adds its listener there once.
// Main thread only.
class TapControllerStats final : public Component {
public:
    static constexpr const char* CLICK_EVENT_NAME = TelemetryEvents::Click;
    static constexpr const char* TAP_EVENT_NAME = TelemetryEvents::TapEnd;

    class TapControllerListener final : public ITapListener {
    public:
        void Click() override;
        void TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distanceFromStart) override;
        double TouchPriority() const override { return 0; }
        bool IgnoreTouch() const override { return false; }
    };

    // The path of the dispatcher's current listener.
    static std::string ControlPath(const ITapListener* listener);

    ~TapControllerStats() override;
    bool Listening() const { return static_cast<bool>(_registeredWith); }

protected:
    void OnStart() override;

private:
    std::unique_ptr<TapControllerListener> _listener;
    Ref<TapController> _registeredWith; // the dispatcher holding _listener
};

} // namespace qel
