#pragma once

#include "foundation/core/ThreadSafety.h"
#include "foundation/time/ClockCallback.h"
#include "foundation/time/IClock.h"
#include "foundation/time/Ticks.h"
#include "foundation/async/ManualResetEvent.h"

#include <any>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

namespace qel {

// Wall-clock timers with whole-second delays, cancellation by id and pooled call records.
// RegisterCallDelta and Cancel may be called from any thread, except in OwnerThread mode. Due
// calls fire on the service's timer thread (or, in Manual and OwnerThread modes, inside RunPass
// on the caller's thread), without any lock held. Calls due at the same time fire in
// registration order; a call registered later with the same due time as one already scheduled
// fires after it. Once warm, scheduling, cancelling and firing allocate nothing for a callback
// whose captures fit ClockCallback's inline room.
// Locks, in this order: _toBeAddedMutex, then _id2DataMutex; neither is held while a call fires.
// An OwnerThread service takes neither: every call on it comes from one thread at a time.
class ClockService {
public:
    // Counts of the one duration type, for code that works in raw ticks.
    static constexpr std::int64_t TICKS_IN_MILLISECOND = Ticks(std::chrono::milliseconds(1)).count();
    static constexpr std::int64_t TICKS_IN_SECOND = Ticks(std::chrono::seconds(1)).count();

    // time: the clock's ticks at which the timer thread fired the call.
    using ClockServiceCallback = ClockCallback;

    enum class Threading {
        TimerThread, // a thread of its own, stopped and joined by the destructor
        Manual,      // no thread: the owner calls RunPass; others may register and cancel (tests)
        // No thread and no locks: every call, RunPass included, comes from the thread that owns
        // the service at the time (a single-threaded host: an in-process battle, a lock-step match);
        // handing it to another thread needs a happens-before, such as starting that thread.
        OwnerThread,
    };

    // `clock` must outlive the service.
    explicit ClockService(IClock& clock, Threading threading = Threading::TimerThread);
    ClockService();
    virtual ~ClockService();
    ClockService(const ClockService&) = delete;
    ClockService& operator=(const ClockService&) = delete;

    std::int64_t GetTime() const { return _clock.GetTime(); }
    IClock& Clock() const { return _clock; }

    // Schedules callback(time, data) for GetTime() + deltaS seconds (0 or less: due at once).
    // Returns the call id: 1 first, then always growing.
    std::uint64_t RegisterCallDelta(ClockServiceCallback callback, std::any data, std::int64_t deltaS);
    // The same with the delay in ticks (100 ns), for waits shorter than a second.
    std::uint64_t RegisterCallDeltaTicks(ClockServiceCallback callback, std::any data, std::int64_t deltaTicks);

    // Stops the pending call registered under `callId`. Id 0, unknown ids, calls already fired
    // (or firing right now) and ids whose record now serves another call are left alone.
    void Cancel(std::uint64_t callId);

    // Manual and OwnerThread modes only: merges new registrations, fires every due call, recycles records.
    // Not from inside a callback.
    void RunPass();

    // Calls registered and not yet fired, cancelled and forgotten.
    std::size_t KnownCallCount() const;

protected:
    // Runs the callback on the calling thread; a failure is logged as fatal and swallowed.
    virtual void PerformCall(ClockServiceCallback callback, std::any data, std::int64_t time);

    // Stops and joins the timer thread (idempotent). A subclass that overrides PerformCall calls
    // it from its own destructor, so the thread never calls into a half-destroyed object.
    void StopTimerThread();

private:
    struct CallData {
        enum class Place { Pending, InHeap, Out };

        std::uint64_t id = 0;
        std::atomic<bool> removed{false};
        ClockServiceCallback callback;
        std::any data;
        std::int64_t timeToCall = 0;
        // Timer thread only (Pending is written before the record is published):
        Place place = Place::Out;
        std::uint64_t mergeOrder = 0;
        std::size_t heapIndex = 0;
    };
    using CallPtr = std::unique_ptr<CallData>;

    void TimerLoop();
    void Merge();
    void Fire(std::vector<CallPtr>& done);
    void Cleanup(std::vector<CallPtr>& done);

    // A fresh record from the free list (or a new one while the service warms up).
    CallPtr TakeRecord() QEL_REQUIRES(_toBeAddedMutex);

    // Map entries are recycled like the records, so a warm service allocates nothing for them.
    void Remember(std::uint64_t id, CallData* record) QEL_REQUIRES(_id2DataMutex);
    void Forget(std::unordered_map<std::uint64_t, CallData*>::iterator it) QEL_REQUIRES(_id2DataMutex);

    static bool Earlier(const CallData& a, const CallData& b);
    void HeapPush(CallPtr call);
    CallPtr HeapRemoveAt(std::size_t index);
    void HeapSiftUp(std::size_t index);
    void HeapSiftDown(std::size_t index);
    void HeapSwap(std::size_t a, std::size_t b);

    IClock& _clock;
    const Threading _threading;
    const bool _locking; // false in OwnerThread mode: the locks below are never taken

    // Owned by the timer thread: scheduled calls, earliest (due time, merge order) on top.
    std::vector<CallPtr> _registered;
    std::uint64_t _mergeCounter = 0;
    std::vector<CallData*> _cancelCarry; // cancelled before they were merged
    std::vector<CallPtr> _mergeBatch;
    std::vector<CallPtr> _done; // fired or cancelled this pass, recycled at its end

    mutable Mutex _toBeAddedMutex;
    std::vector<CallPtr> _toBeAdded QEL_GUARDED_BY(_toBeAddedMutex);
    std::uint64_t _id QEL_GUARDED_BY(_toBeAddedMutex) = 0;
    std::vector<CallPtr> _free QEL_GUARDED_BY(_toBeAddedMutex); // reset records, reused first

    mutable Mutex _id2DataMutex QEL_ACQUIRED_AFTER(_toBeAddedMutex);
    // non-owning: records live in the lists above
    std::unordered_map<std::uint64_t, CallData*> _id2Data QEL_GUARDED_BY(_id2DataMutex);
    std::vector<CallData*> _cancelled QEL_GUARDED_BY(_id2DataMutex);
    std::vector<std::unordered_map<std::uint64_t, CallData*>::node_type> _freeNodes QEL_GUARDED_BY(_id2DataMutex);

    ManualResetEvent _callsUpdatedEvent;
    std::atomic<bool> _stopping{false};
    std::thread _timerThread;
};

} // namespace qel
