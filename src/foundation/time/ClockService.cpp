/*
 * Runs delayed calls from pooled records that travel from a pending list to a binary heap, then to
 * a done list and back to the free list. Registering threads touch the pending list, the free list
 * and the id map under locks, while the heap belongs to whichever thread runs the passes. A pass
 * merges, fires and cleans up in that order, on the timer thread or in RunPass. Cancelling marks a
 * record and queues it, and a later cleanup takes it out of the heap.
 */
#include "foundation/time/ClockService.h"

#include "foundation/core/ExceptionText.h"
#include "foundation/core/Log.h"
#include "foundation/time/SystemClock.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace qel {

namespace {

// Holds `mutex` for its scope when `take` is set. The analysis counts the mutex as held either
// way: a service that takes no locks is touched by one thread only.
class QEL_SCOPED_CAPABILITY OptionalMutexLock {
public:
    // The choice is kept as a null or set pointer, so the destructor unlocks exactly what was
    // locked here.
    OptionalMutexLock(Mutex& mutex, bool take) QEL_ACQUIRE(mutex) QEL_NO_THREAD_SAFETY_ANALYSIS
        : _mutex(take ? &mutex : nullptr)
    {
        if (_mutex != nullptr)
            _mutex->lock();
    }
    ~OptionalMutexLock() QEL_RELEASE() QEL_NO_THREAD_SAFETY_ANALYSIS
    {
        if (_mutex != nullptr)
            _mutex->unlock();
    }
    // A copy would unlock the same mutex a second time.
    OptionalMutexLock(const OptionalMutexLock&) = delete;
    OptionalMutexLock& operator=(const OptionalMutexLock&) = delete;

private:
    Mutex* _mutex; // null: nothing taken
};

} // namespace

ClockService::ClockService() : ClockService(SystemClock::Instance()) {}

ClockService::ClockService(IClock& clock, Threading threading)
    : _clock(clock), _threading(threading), _locking(threading != Threading::OwnerThread)
{
    // Started in the body, when every member exists, because the loop uses them at once.
    if (threading == Threading::TimerThread) {
        _timerThread = std::thread([this] { TimerLoop(); });
    }
}

ClockService::~ClockService()
{
    StopTimerThread();
}

void ClockService::StopTimerThread()
{
    if (_timerThread.joinable()) {
        // The flag goes up before the event. TimerLoop resets the event and then checks the flag,
        // so in the other order it could wipe the wake-up, still see false and wait again, and the
        // join would hang.
        _stopping.store(true);
        _callsUpdatedEvent.Set();
        _timerThread.join();
    }
}

std::uint64_t ClockService::RegisterCallDelta(ClockServiceCallback callback, std::any data, std::int64_t deltaS)
{
    const std::int64_t ticks = deltaS <= 0 ? 0 : SaturatedTicks(deltaS).count();
    return RegisterCallDeltaTicks(std::move(callback), std::move(data), ticks);
}

// With a timer thread the call may fire before its id has been returned to the caller.
std::uint64_t ClockService::RegisterCallDeltaTicks(ClockServiceCallback callback, std::any data, std::int64_t deltaTicks)
{
    std::uint64_t id = 0;
    {
        OptionalMutexLock lock(_toBeAddedMutex, _locking);
        CallPtr call = TakeRecord();
        CallData* record = call.get();
        // The id and the time are taken under one lock, so while the clock does not go back, equal
        // delays give due times in id order.
        id = ++_id;
        const std::int64_t now = GetTime();
        // Saturate instead of overflowing on absurd delays.
        const std::int64_t maxDelta = std::numeric_limits<std::int64_t>::max() - std::max<std::int64_t>(now, 0);
        // With now at 100, a delay of -5 gives 100 and one of 50 gives 150; a delay above the
        // maximum minus 100 gives the maximum itself.
        const std::int64_t due = deltaTicks > maxDelta ? std::numeric_limits<std::int64_t>::max() : now + std::max<std::int64_t>(deltaTicks, 0);
        record->id = id;
        record->callback = std::move(callback);
        record->data = std::move(data);
        record->timeToCall = due;
        record->removed.store(false);
        record->place = CallData::Place::Pending;
        {
            // The id enters the map while _toBeAddedMutex is still held. Otherwise a pass could
            // fire and clean up the call first, and the entry added afterwards would stay in the
            // map.
            OptionalMutexLock mapLock(_id2DataMutex, _locking);
            Remember(id, record);
        }
        _toBeAdded.push_back(std::move(call));
    }
    // Only the timer thread waits for the event; otherwise the next RunPass merges.
    if (_threading == Threading::TimerThread)
        _callsUpdatedEvent.Set();
    return id;
}

// The heap is not touched here, since the thread running the passes uses it without a lock. The
// callback and its data therefore live on until a cleanup reaches the record. A callback that is
// already running is not waited for.
void ClockService::Cancel(std::uint64_t callId)
{
    if (callId == 0) {
        return;
    }
    OptionalMutexLock lock(_id2DataMutex, _locking);
    const auto it = _id2Data.find(callId);
    if (it == _id2Data.end()) {
        return;
    }
    CallData* record = it->second;
    // A record leaves the map before it is recycled, so the one found here still serves callId;
    // the id check only guards that invariant.
    if (record->id != callId || record->removed.exchange(true)) {
        return;
    }
    Forget(it);
    _cancelled.push_back(record);
}

void ClockService::RunPass()
{
    if (_timerThread.joinable()) {
        throw std::logic_error("ClockService.RunPass: the service runs its own timer thread");
    }
    // A callback that registers a new call, even with no delay, only adds to the pending list.
    // That call fires in the next pass at the earliest, so a call that keeps renewing itself
    // cannot hold this pass forever.
    Merge();
    Fire(_done);
    Cleanup(_done);
}

// Inside a callback the running call is still counted, because its id is forgotten in Cleanup,
// after Fire.
std::size_t ClockService::KnownCallCount() const
{
    OptionalMutexLock lock(_id2DataMutex, _locking);
    return _id2Data.size();
}

void ClockService::PerformCall(ClockServiceCallback callback, std::any data, std::int64_t time)
{
    // An exception leaving the timer thread would terminate the process, and in RunPass it would
    // skip the remaining due calls and the cleanup. An empty callback also ends up here, through
    // std::bad_function_call.
    try {
        callback(time, data);
    } catch (...) {
        Log::Fatal("ClockServer: PerformCall exception " + ExceptionText(std::current_exception()));
    }
}

void ClockService::TimerLoop()
{
    std::vector<CallPtr>& done = _done;
    while (!_stopping.load()) {
        Merge();
        if (_registered.empty()) {
            _clock.WaitUntil(_callsUpdatedEvent, IClock::NoDeadline);
        } else {
            const std::int64_t due = _registered.front()->timeToCall;
            // With a millisecond or less to go the loop does not sleep but goes round until the
            // call is due. Fire compares with the exact time, so nothing fires early.
            if (due - GetTime() > TICKS_IN_MILLISECOND) {
                _clock.WaitUntil(_callsUpdatedEvent, due);
            }
        }
        // Reset comes before the next Merge. A registration adds its record before it sets the
        // event, so if its signal is wiped here, that Merge still finds the record.
        _callsUpdatedEvent.Reset();
        if (_stopping.load()) {
            break;
        }
        Fire(done);
        Cleanup(done);
    }
}

void ClockService::Merge()
{
    // The two vectors trade places each merge, so neither gives its capacity away.
    std::vector<CallPtr>& batch = _mergeBatch;
    {
        OptionalMutexLock lock(_toBeAddedMutex, _locking);
        if (_toBeAdded.empty()) {
            return;
        }
        batch.swap(_toBeAdded);
    }
    // Registration order (the id) breaks ties inside a batch; earlier batches go first on equal
    // times through the merge order. std::sort, unlike stable_sort, needs no scratch memory.
    std::sort(batch.begin(), batch.end(), [](const CallPtr& a, const CallPtr& b) {
        return a->timeToCall != b->timeToCall ? a->timeToCall < b->timeToCall : a->id < b->id;
    });
    for (CallPtr& call : batch) {
        // Numbers grow across batches, so on equal due times a call merged earlier stays ahead.
        call->mergeOrder = ++_mergeCounter;
        HeapPush(std::move(call));
    }
    batch.clear();
}

void ClockService::Fire(std::vector<CallPtr>& done)
{
    // Read once, so calls that fall due while callbacks run wait for the next pass. Callbacks
    // receive this time, not their own due time.
    const std::int64_t now = GetTime();
    while (!_registered.empty() && _registered.front()->timeToCall <= now) {
        CallPtr call = HeapRemoveAt(0);
        // Cancel flips the same flag, so whichever comes first wins and a call is either fired
        // once or cancelled. A cancelled record still goes to `done` for recycling.
        if (!call->removed.exchange(true)) {
            PerformCall(std::move(call->callback), std::move(call->data), now);
        }
        done.push_back(std::move(call));
    }
}

void ClockService::Cleanup(std::vector<CallPtr>& done)
{
    {
        OptionalMutexLock lock(_id2DataMutex, _locking);
        for (const CallPtr& call : done) {
            // A call cancelled before it was popped has already left the map, so the lookup finds
            // nothing for it.
            const auto it = _id2Data.find(call->id);
            if (it != _id2Data.end() && it->second == call.get()) {
                Forget(it);
            }
        }
        // Copied out under the lock, so the heap work below runs without blocking Cancel.
        _cancelCarry.insert(_cancelCarry.end(), _cancelled.begin(), _cancelled.end());
        _cancelled.clear();
    }
    std::erase_if(_cancelCarry, [this, &done](CallData* record) {
        switch (record->place) {
        case CallData::Place::InHeap:
            done.push_back(HeapRemoveAt(record->heapIndex));
            return true;
        case CallData::Place::Pending:
            return false; // merged at the next pass, dropped after it
        case CallData::Place::Out:
            return true; // popped by Fire this pass and already in `done`
        }
        return true;
    });
    if (done.empty()) {
        return;
    }
    // Wiped with no lock held, since destroying captures may run code that registers or cancels
    // calls. It must also precede the push to `_free`, from which another thread may take the
    // record at once.
    for (CallPtr& call : done) {
        call->callback = nullptr;
        call->data.reset();
        call->id = 0;
        call->place = CallData::Place::Out;
        call->removed.store(false);
    }
    OptionalMutexLock lock(_toBeAddedMutex, _locking);
    for (CallPtr& call : done) {
        _free.push_back(std::move(call));
    }
    done.clear();
}

ClockService::CallPtr ClockService::TakeRecord()
{
    if (_free.empty()) {
        return std::make_unique<CallData>();
    }
    // A stale mergeOrder or heapIndex does no harm, as merging rewrites both before they are read.
    CallPtr call = std::move(_free.back());
    _free.pop_back();
    return call;
}

void ClockService::Remember(std::uint64_t id, CallData* record)
{
    if (_freeNodes.empty()) {
        _id2Data.emplace(id, record);
        return;
    }
    auto node = std::move(_freeNodes.back());
    _freeNodes.pop_back();
    // An extracted node lets its key be changed, so the entry is reused without allocating a node.
    node.key() = id;
    node.mapped() = record;
    _id2Data.insert(std::move(node));
}

void ClockService::Forget(std::unordered_map<std::uint64_t, CallData*>::iterator it)
{
    _freeNodes.push_back(_id2Data.extract(it)); // reused by the next registration
}

bool ClockService::Earlier(const CallData& a, const CallData& b)
{
    return a.timeToCall != b.timeToCall ? a.timeToCall < b.timeToCall : a.mergeOrder < b.mergeOrder;
}

void ClockService::HeapPush(CallPtr call)
{
    call->place = CallData::Place::InHeap;
    call->heapIndex = _registered.size();
    _registered.push_back(std::move(call));
    HeapSiftUp(_registered.size() - 1);
}

ClockService::CallPtr ClockService::HeapRemoveAt(std::size_t index)
{
    const std::size_t last = _registered.size() - 1;
    if (index != last) {
        HeapSwap(index, last);
    }
    CallPtr call = std::move(_registered.back());
    _registered.pop_back();
    // The record moved into the gap may belong lower or higher. With due times 1, 10, 2, 11, 12,
    // 3, 4, removing index 3 puts 4 under 10, so it must rise. At most one of the two sifts moves
    // anything.
    if (index < _registered.size()) {
        HeapSiftDown(index);
        HeapSiftUp(index);
    }
    call->place = CallData::Place::Out;
    return call;
}

void ClockService::HeapSiftUp(std::size_t index)
{
    while (index > 0) {
        const std::size_t parent = (index - 1) / 2;
        if (!Earlier(*_registered[index], *_registered[parent])) {
            return;
        }
        HeapSwap(index, parent);
        index = parent;
    }
}

void ClockService::HeapSiftDown(std::size_t index)
{
    const std::size_t size = _registered.size();
    for (;;) {
        std::size_t smallest = index;
        const std::size_t left = 2 * index + 1;
        const std::size_t right = left + 1;
        if (left < size && Earlier(*_registered[left], *_registered[smallest])) {
            smallest = left;
        }
        if (right < size && Earlier(*_registered[right], *_registered[smallest])) {
            smallest = right;
        }
        if (smallest == index) {
            return;
        }
        HeapSwap(index, smallest);
        index = smallest;
    }
}

void ClockService::HeapSwap(std::size_t a, std::size_t b)
{
    std::swap(_registered[a], _registered[b]);
    // Cleanup removes cancelled records by heapIndex, so it must follow every move.
    _registered[a]->heapIndex = a;
    _registered[b]->heapIndex = b;
}

} // namespace qel
