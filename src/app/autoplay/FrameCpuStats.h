#pragma once

#include <string>
#include <vector>

namespace qel {

// The CPU time of each frame of a session, kept apart for the menu and the battle, summed up
// against the frame budget for the run's figures. Main thread only.
class FrameCpuStats {
public:
    static constexpr double BUDGET_MS = 4.0;

    void Add(bool inBattle, double milliseconds);
    // "menu: N frames, median A ms, 95th percentile B ms, max C ms, D over the 4 ms budget;
    // battle: ..." (a part without frames: "no frames").
    std::string Summary() const;

private:
    std::vector<double> _menu;
    std::vector<double> _battle;
};

} // namespace qel
