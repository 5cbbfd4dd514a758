#pragma once

#include "engine/core/EngineObject.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qel {

class Component;
class EngineTime;

// Runs the started routines of one engine: each frame's routine pass resumes every routine
// whose wait is over, in the order they were started; the end-of-frame pass resumes those
// waiting for WaitFrameEnd. A routine with a host component ends when the host is destroyed or
// stops being active-and-enabled; a routine without a host runs until it ends or is stopped.
// Owned by the Engine; main thread only.
class RoutineRunner {
public:
    explicit RoutineRunner(const EngineTime& time);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Starts `routine` (runs it now up to its first wait). `host` may be null. An empty or
    // finished routine gives an empty handle.
    RoutineHandle Start(Routine routine, Component* host = nullptr);
    void StopAll(const Component& host);

    std::size_t RunningCount() const;

private:
    friend class Engine;
    friend class RoutineHandle;

    struct Entry {
        std::uint64_t id = 0;
        Routine routine;
        Component* host = nullptr;                      // valid while `life` says alive
        std::shared_ptr<const detail::Liveness> life;   // the host's, null when no host
        bool stopped = false;
    };

    void RunFramePass();
    void RunFrameEndPass();
    void Resume(Entry& entry);                 // one resume with failure handling
    void Arm(Entry& entry);                    // fixes the deadline of a fresh wait
    bool Ready(Entry& entry, bool frameEndPass);
    void Sweep();                              // frees stopped and finished routines
    bool IsRunning(std::uint64_t id) const;
    void Stop(std::uint64_t id);

    const EngineTime& _time;
    std::vector<std::unique_ptr<Entry>> _entries; // in start order
    std::uint64_t _lastId = 0;
    std::uint64_t _resumingId = 0;             // the routine on the stack now, 0 when none
    std::int64_t _frameEndPassFrame = -1;      // the frame whose end pass has begun
    bool _needsSweep = false;
};

} // namespace qel
