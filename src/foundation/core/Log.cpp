#include "foundation/core/Log.h"

#include <atomic>
#include <climits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace qel {

namespace {

constexpr std::int32_t kNone = INT_MAX;

std::atomic<std::int32_t>& Level() {
    static std::atomic<std::int32_t> level{0};
    return level;
}

// The lowest severity the installed sink keeps; kNone while messages are discarded. Written
// after the sink pointer, so a reader that sees a kept severity also sees its sink.
std::atomic<std::int32_t>& SinkMinimum() {
    static std::atomic<std::int32_t> minimum{kNone};
    return minimum;
}

// The installed sink. A writer reads it with one plain atomic load; a replaced sink stays
// alive (in Retired) until the process ends, so a message being written through it while it is
// replaced never reaches a freed callable. Set-ups are rare (hosts and test fixtures).
std::atomic<const Log::Sink*>& CurrentSink() {
    static std::atomic<const Log::Sink*> sink{nullptr};
    return sink;
}

struct Retired {
    std::mutex mutex;
    std::vector<std::unique_ptr<const Log::Sink>> sinks;  // guarded by mutex
};

Retired& RetiredSinks() {
    static Retired* retired = new Retired();  // never destroyed: writers may outlive statics
    return *retired;
}

} // namespace

void Log::SetLogMethod(Sink sink, Severity minimum) {
    Retired& retired = RetiredSinks();
    std::lock_guard lock(retired.mutex);
    if (!sink) {
        SinkMinimum().store(kNone, std::memory_order_release);
        CurrentSink().store(nullptr, std::memory_order_release);
        return;
    }
    auto owned = std::make_unique<const Sink>(std::move(sink));
    CurrentSink().store(owned.get(), std::memory_order_release);
    SinkMinimum().store(static_cast<std::int32_t>(minimum), std::memory_order_release);
    retired.sinks.push_back(std::move(owned));
}

std::int32_t Log::LogLevel() { return Level().load(std::memory_order_relaxed); }

void Log::SetLogLevel(std::int32_t level) { Level().store(level, std::memory_order_relaxed); }

bool Log::Keeps(Severity severity) {
    return static_cast<std::int32_t>(severity) >= SinkMinimum().load(std::memory_order_acquire);
}

bool Log::IsLogged(Severity severity) {
    return Keeps(severity) && static_cast<std::int32_t>(severity) >= LogLevel();
}

void Log::Write(std::string_view msg, Severity severity) {
    if (!Keeps(severity))
        return;
    if (const Sink* sink = CurrentSink().load(std::memory_order_acquire))
        (*sink)(msg, severity);
}

void Log::Info(std::string_view msg) { Write(msg, Severity::Debug); }
void Log::Trace(std::string_view msg) { Write(msg, Severity::Info); }
void Log::Warning(std::string_view msg) { Write(msg, Severity::Warning); }
void Log::Fatal(std::string_view msg) { Write(msg, Severity::Fatal); }

void Log::Add(std::string_view msg, Severity severity) {
    if (static_cast<std::int32_t>(severity) >= LogLevel())
        Write(msg, severity);
}

std::string_view Log::SeverityName(Severity severity) {
    switch (severity) {
    case Severity::Debug: return "Debug";
    case Severity::Info: return "Info";
    case Severity::Warning: return "Warning";
    case Severity::Fatal: return "Fatal";
    }
    return "Unknown";
}

} // namespace qel
