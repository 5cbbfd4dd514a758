#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace qel {

class ClockService;

// The timed waits of the bots and their hosts, scaled by the host's pacing setting (1 = the
// waits as specified, 0 = no waits) and timed by a ClockService, so that tests on a fake clock
// never sleep. One sleeper serves one thread at a time; Interrupt may come from any thread.
class PacedSleeper {
public:
    // `clock` must outlive the sleeper.
    PacedSleeper(ClockService& clock, double pacing);
    ~PacedSleeper();
    PacedSleeper(const PacedSleeper&) = delete;
    PacedSleeper& operator=(const PacedSleeper&) = delete;

    double Pacing() const { return _pacing; }
    bool NoWaits() const { return _pacing <= 0; }

    // Blocks for milliseconds x pacing on the clock; returns at once when that is 0. False when
    // the sleeper was interrupted (before or during the wait).
    bool Sleep(std::int64_t milliseconds);

    // Ends the current wait and every later one at once.
    void Interrupt();
    bool Interrupted() const;

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::uint64_t fired = 0;
        bool interrupted = false;
    };

    ClockService& _clock;
    double _pacing;
    std::shared_ptr<State> _state;
};

} // namespace qel
