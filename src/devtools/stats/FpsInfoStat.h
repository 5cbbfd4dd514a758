#pragma once

#include "devtools/stats/PeriodicStats.h"
#include "foundation/time/FpsMeter.h"

#include <string>
#include <vector>

namespace qel {

// Measures every frame's unscaled time and reports "FpsInfo" with the frame-rate summary of
// each period, then starts over.
class FpsInfoStat final : public PeriodicStats {
public:
    // Average "0.#", median "0.#", frames, frames under 30 fps, under 15 fps, longest frame in
    // milliseconds "0.".
    static std::vector<std::string> GetStatsFromMeter(const FpsMeter& meter);

    const FpsMeter& Meter() const { return _meter; }

protected:
    void OnFrame() override;
    void SendStats() override;

private:
    FpsMeter _meter;
};

} // namespace qel
