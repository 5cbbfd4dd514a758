#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace qel {

// A sampler that reports on a fixed period: once started, it waits the first delay, then calls
// SendStats and waits `sendDelayS` seconds (read anew for every wait), for as long as its
// object lives. With `autoStart` it starts itself when the component starts, with `sendDelayS`
// as the first delay. Time is the engine's scaled clock. Main thread only.
class PeriodicStats : public Component {
public:
    bool autoStart = false;
    std::int32_t sendDelayS = 60;

    void VisitFields(FieldVisitor& visitor) override;

    // Starts sending once; later calls do nothing.
    void StartDelayed(std::int32_t firstDelayS);
    bool Started() const { return _started; }

protected:
    void OnStart() override;
    // Runs once when sending starts, before the first wait.
    virtual void OnStartSending() {}
    virtual void SendStats() {}

private:
    Routine SendLoop(std::int32_t firstDelayS);

    bool _started = false;
};

} // namespace qel
