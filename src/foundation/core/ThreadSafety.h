#pragma once

// clang's thread-safety analysis (-Wthread-safety): which mutex guards which field, which calls
// need it held and which must not hold it. The attributes expand to nothing on other compilers.
// std::mutex carries no capability attributes in libstdc++, so annotated state is guarded by
// qel::Mutex and locked through qel::MutexLock (or qel::UniqueMutexLock where a condition
// variable waits).

#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define QEL_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define QEL_THREAD_ANNOTATION(x)
#endif

#define QEL_CAPABILITY(name) QEL_THREAD_ANNOTATION(capability(name))
#define QEL_SCOPED_CAPABILITY QEL_THREAD_ANNOTATION(scoped_lockable)
#define QEL_GUARDED_BY(mutex) QEL_THREAD_ANNOTATION(guarded_by(mutex))
#define QEL_PT_GUARDED_BY(mutex) QEL_THREAD_ANNOTATION(pt_guarded_by(mutex))
#define QEL_REQUIRES(...) QEL_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define QEL_ACQUIRE(...) QEL_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define QEL_RELEASE(...) QEL_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define QEL_EXCLUDES(...) QEL_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define QEL_RETURN_CAPABILITY(x) QEL_THREAD_ANNOTATION(lock_returned(x))
#define QEL_ACQUIRED_AFTER(...) QEL_THREAD_ANNOTATION(acquired_after(__VA_ARGS__))
#define QEL_NO_THREAD_SAFETY_ANALYSIS QEL_THREAD_ANNOTATION(no_thread_safety_analysis)

namespace qel {

// A std::mutex the analysis knows as a capability.
class QEL_CAPABILITY("mutex") Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() QEL_ACQUIRE() { _mutex.lock(); }
    void unlock() QEL_RELEASE() { _mutex.unlock(); }
    bool try_lock() QEL_THREAD_ANNOTATION(try_acquire_capability(true)) { return _mutex.try_lock(); }

    // For std::unique_lock, which condition variables wait on.
    std::mutex& Native() { return _mutex; }

private:
    std::mutex _mutex;
};

// Holds `mutex` for its scope.
class QEL_SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) QEL_ACQUIRE(mutex) : _mutex(mutex) { _mutex.lock(); }
    ~MutexLock() QEL_RELEASE() { _mutex.unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex& _mutex;
};

// Holds `mutex` for its scope as a std::unique_lock, for a condition variable to wait on. The
// analysis treats the mutex as held throughout (a wait gives it up and takes it back).
class QEL_SCOPED_CAPABILITY UniqueMutexLock {
public:
    explicit UniqueMutexLock(Mutex& mutex) QEL_ACQUIRE(mutex) : _lock(mutex.Native()) {}
    ~UniqueMutexLock() QEL_RELEASE() {}
    UniqueMutexLock(const UniqueMutexLock&) = delete;
    UniqueMutexLock& operator=(const UniqueMutexLock&) = delete;

    std::unique_lock<std::mutex>& Native() { return _lock; }

private:
    std::unique_lock<std::mutex> _lock;
};

// A std::recursive_mutex the analysis knows as a capability. The analysis has no notion of
// re-entry: it sees each function alone, so a call that takes the mutex again while its caller
// holds it is not flagged; never mark such a callee QEL_EXCLUDES of it.
class QEL_CAPABILITY("mutex") RecursiveMutex {
public:
    RecursiveMutex() = default;
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;

    void lock() QEL_ACQUIRE() { _mutex.lock(); }
    void unlock() QEL_RELEASE() { _mutex.unlock(); }

private:
    std::recursive_mutex _mutex;
};

// Holds `mutex` for its scope.
class QEL_SCOPED_CAPABILITY RecursiveMutexLock {
public:
    explicit RecursiveMutexLock(RecursiveMutex& mutex) QEL_ACQUIRE(mutex) : _mutex(mutex) { _mutex.lock(); }
    ~RecursiveMutexLock() QEL_RELEASE() { _mutex.unlock(); }
    RecursiveMutexLock(const RecursiveMutexLock&) = delete;
    RecursiveMutexLock& operator=(const RecursiveMutexLock&) = delete;

private:
    RecursiveMutex& _mutex;
};

}  // namespace qel
