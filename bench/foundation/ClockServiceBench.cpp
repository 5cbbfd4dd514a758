// Arming and cancelling one timer while thousands are armed (a server full of turn timers):
// the timer service's heap against a due-time-sorted linked list that is scanned on every merge
// and walked whole on every clean-up (the straightforward design).

#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"

#include <benchmark/benchmark.h>

#include <any>
#include <cstdint>
#include <list>
#include <vector>

namespace {

// Puts the list's due times in ticks; the service is handed plain 60 and 30 instead.
constexpr std::int64_t Second = qel::ClockService::TICKS_IN_SECOND;

void Noop(std::int64_t, const std::any&) {}

void BM_ClockServiceArmCancel(benchmark::State& state)
{
    qel::FakeClock clock;
    qel::ClockService service(clock, qel::ClockService::Threading::Manual);
    for (int i = 0; i < state.range(0); ++i) {
        service.RegisterCallDelta(Noop, {}, 60 + i % 60);
    }
    service.RunPass();
    for (auto _ : state) {
        const auto id = service.RegisterCallDelta(Noop, {}, 30);
        service.RunPass();
        service.Cancel(id);
        service.RunPass();
    }
    state.SetItemsProcessed(state.iterations());
}

// The sorted-list design, reduced to its data structure work.
class SortedListTimers {
public:
    struct Call {
        std::uint64_t id;
        std::int64_t due;
        bool removed;
    };

    std::uint64_t Register(std::int64_t due)
    {
        _pending.push_back({++_id, due, false});
        return _id;
    }
    void Cancel(std::uint64_t id)
    {
        // Searches merged entries only, so Pass has to run between Register and Cancel. The entry
        // is just marked here and is erased by the next Pass; the walk goes on past the match, so
        // a cancel visits the whole list.
        for (Call& call : _registered) {
            if (call.id == id) {
                call.removed = true;
            }
        }
    }
    void Pass(std::int64_t now)
    {
        auto from = _registered.begin();
        for (const Call& call : _pending) {
            while (from != _registered.end() && from->due <= call.due) {
                ++from;
            }
            from = _registered.insert(from, call);
        }
        _pending.clear();
        for (Call& call : _registered) {
            if (call.due > now) {
                break;
            }
            call.removed = true;
        }
        // One full walk erases what Cancel and the loop above marked, so a pass costs time in
        // proportion to the list even when nothing is due.
        _registered.remove_if([](const Call& call) { return call.removed; });
    }

private:
    std::list<Call> _registered;
    std::vector<Call> _pending;
    std::uint64_t _id = 0;
};

void BM_SortedListArmCancel(benchmark::State& state)
{
    SortedListTimers timers;
    const std::int64_t now = 0;
    for (int i = 0; i < state.range(0); ++i) {
        // Due times cycle from 60 to 119 seconds, so the 30-second timer of the measured loop goes
        // in at the front: its merge stops at the first entry, and the cost that grows with the
        // argument is the walks in Cancel and remove_if.
        timers.Register(now + (60 + i % 60) * Second);
    }
    // Merges the whole setup before timing starts, which leaves each measured pass at most one
    // pending entry.
    timers.Pass(now);
    for (auto _ : state) {
        const auto id = timers.Register(now + 30 * Second);
        timers.Pass(now);
        timers.Cancel(id);
        timers.Pass(now);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ClockServiceArmCancel)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SortedListArmCancel)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace
