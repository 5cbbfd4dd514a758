/*
 * Drives coroutines through a cycle of resume, arm and test. Start and the two passes call Resume,
 * which runs a routine to its next suspension; Arm then stamps the recorded wait with the current
 * frame and time, and Ready tests that stamp in later passes. Stopping only marks an entry, and
 * Sweep frees marked, finished and orphaned ones once no routine is on the stack.
 */
#include "engine/routines/RoutineRunner.h"

#include "engine/core/ObjectLog.h"
#include "engine/scene/Component.h"
#include "engine/time/EngineTime.h"

#include <algorithm>

namespace qel {

bool RoutineHandle::IsRunning() const
{
    return _runner && _runner->IsRunning(_id);
}

void RoutineHandle::Stop()
{
    if (_runner)
        _runner->Stop(_id);
}

RoutineRunner::RoutineRunner(const EngineTime& time) : _time(time) {}

RoutineRunner::~RoutineRunner() = default;

RoutineHandle RoutineRunner::Start(Routine routine, Component* host)
{
    if (routine.IsDone())
        return {};
    auto entry = std::make_unique<Entry>();
    entry->id = ++_lastId;
    entry->routine = std::move(routine);
    entry->host = host;
    if (host)
        entry->life = host->Life();
    // The entry lives on the heap, so this reference survives growth of _entries when the first
    // resume starts further routines.
    Entry& e = *entry;
    _entries.push_back(std::move(entry));
    Resume(e);
    const std::uint64_t id = e.id;
    if (e.stopped || e.routine.IsDone()) {
        _needsSweep = true;
        Sweep();
        return {};
    }
    return RoutineHandle(this, id);
}

void RoutineRunner::StopAll(const Component& host)
{
    for (const auto& e : _entries) {
        if (e->host == &host && !e->stopped) {
            e->stopped = true;
            _needsSweep = true;
        }
    }
    Sweep();
}

std::size_t RoutineRunner::RunningCount() const
{
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](const auto& e) {
        return !e->stopped && !e->routine.IsDone() && (!e->host || e->life->target);
    }));
}

bool RoutineRunner::IsRunning(std::uint64_t id) const
{
    for (const auto& e : _entries)
        if (e->id == id)
            return !e->stopped && !e->routine.IsDone() && (!e->host || e->life->target);
    return false;
}

void RoutineRunner::Stop(std::uint64_t id)
{
    for (const auto& e : _entries) {
        if (e->id == id && !e->stopped) {
            e->stopped = true;
            _needsSweep = true;
        }
    }
    Sweep();
}

void RoutineRunner::Arm(Entry& entry)
{
    Routine::promise_type& p = entry.routine._handle.promise();
    if (p.waitArmed)
        return;
    p.waitArmed = true;
    p.waitFrame = _time.FrameCount();
    // A wait of 0.5 seconds armed at scaled time 10.0 is due at 10.5.
    if (p.waitKind == Routine::WaitKind::Seconds)
        p.waitUntilTime = _time.Time() + static_cast<double>(p.waitSeconds);
    else if (p.waitKind == Routine::WaitKind::FrameEnd && _frameEndPassFrame == _time.FrameCount())
        p.waitFrame = _time.FrameCount() + 1; // this frame's end pass has begun: the next one
}

void RoutineRunner::Resume(Entry& entry)
{
    Routine::promise_type& root = entry.routine._handle.promise();
    // The wait is recorded on the root, but the coroutine to continue is the leaf when one is set.
    std::coroutine_handle<> next = root.leaf ? root.leaf : std::coroutine_handle<>(entry.routine._handle);
    // The old wait is cleared before resuming, because the next co_await writes its new wait into
    // these same root fields.
    root.waitKind = Routine::WaitKind::None;
    root.waitPredicate = nullptr;
    // Starting a routine from inside another nests this call. When routine 3 starts routine 4, the
    // id goes 3, 4, 3 and returns to 0, which lets Sweep work, only after the outermost resume.
    const std::uint64_t outer = std::exchange(_resumingId, entry.id);
    next.resume();
    _resumingId = outer;
    if (entry.routine._handle.done()) {
        // The host may have died during the resume, so it is passed as log context only while its
        // life still has a target.
        if (root.exception)
            ObjectLog::Exception(std::exchange(root.exception, nullptr), "a routine",
                                 entry.life && entry.life->target ? entry.host : nullptr);
        entry.stopped = true;
        _needsSweep = true;
        return;
    }
    Arm(entry);
}

bool RoutineRunner::Ready(Entry& entry, bool frameEndPass)
{
    Routine::promise_type& p = entry.routine._handle.promise();
    const std::int64_t frame = _time.FrameCount();
    switch (p.waitKind) {
    case Routine::WaitKind::None:
        return !frameEndPass;
    case Routine::WaitKind::Seconds:
        // The frame test makes even a zero-second wait last until a later frame.
        return !frameEndPass && frame > p.waitFrame && _time.Time() >= p.waitUntilTime;
    case Routine::WaitKind::Frames:
        // A wait of two frames armed in frame 10 is over in frame 12.
        return !frameEndPass && frame >= p.waitFrame + p.waitFrames;
    case Routine::WaitKind::Predicate:
        return !frameEndPass && frame > p.waitFrame && p.waitPredicate && p.waitPredicate();
    case Routine::WaitKind::FrameEnd:
        return frameEndPass && frame >= p.waitFrame;
    }
    return false;
}

void RoutineRunner::RunFramePass()
{
    const std::size_t count = _entries.size(); // routines started during the pass wait
    for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        // A routine resumed earlier in this pass may have stopped this entry, which can stay
        // listed until a sweep.
        if (e.stopped || e.routine.IsDone())
            continue;
        if (e.host && !e.life->target) {
            e.stopped = true;
            _needsSweep = true;
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(e, false);
        } catch (...) {
            ObjectLog::Exception(std::current_exception(), "a routine's wait condition", e.host);
            e.stopped = true;
            _needsSweep = true;
            continue;
        }
        if (ready)
            Resume(e);
    }
    Sweep();
}

void RoutineRunner::RunFrameEndPass()
{
    // Set before any resume, so that Arm moves a WaitFrameEnd reached during or after this pass in
    // frame 10 to frame 11.
    _frameEndPassFrame = _time.FrameCount();
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        if (e.stopped || e.routine.IsDone() || (e.host && !e.life->target))
            continue;
        if (Ready(e, true))
            Resume(e);
    }
    Sweep();
}

void RoutineRunner::Sweep()
{
    // A host's death sets no flag here, so the entries are scanned for it even when _needsSweep is
    // false.
    if (!_needsSweep && std::none_of(_entries.begin(), _entries.end(),
                                     [](const auto& e) { return e->host && !e->life->target; }))
        return;
    // Freeing now could destroy the coroutine frame that is executing. _needsSweep keeps its
    // value, so a later call does the work.
    if (_resumingId != 0)
        return; // a routine is on the stack; sweep after it suspends
    _needsSweep = false;
    // Freeing a routine runs its locals' destructors, which may stop or start routines: take
    // the doomed entries out first.
    std::vector<std::unique_ptr<Entry>> doomed;
    std::vector<std::unique_ptr<Entry>> kept;
    kept.reserve(_entries.size());
    for (auto& e : _entries) {
        if (e->stopped || e->routine.IsDone() || (e->host && !e->life->target))
            doomed.push_back(std::move(e));
        else
            kept.push_back(std::move(e));
    }
    _entries.swap(kept);
    doomed.clear();
}

} // namespace qel
