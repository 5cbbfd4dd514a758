#include "foundation/core/Log.h"

#include <atomic>
#include <memory>
#include <utility>

namespace qel {

namespace {

using SinkPtr = std::shared_ptr<const Log::Sink>;

std::atomic<std::int32_t>& Level() {
    static std::atomic<std::int32_t> level{0};
    return level;
}

// Null means the discarding sink; the common case of no sink costs one atomic load.
std::atomic<SinkPtr>& CurrentSink() {
    static std::atomic<SinkPtr> sink;
    return sink;
}

std::atomic<bool>& HasSink() {
    static std::atomic<bool> has{false};
    return has;
}

} // namespace

void Log::SetLogMethod(Sink sink) {
    if (!sink) {
        HasSink().store(false, std::memory_order_release);
        CurrentSink().store(nullptr);
        return;
    }
    CurrentSink().store(std::make_shared<const Sink>(std::move(sink)));
    HasSink().store(true, std::memory_order_release);
}

std::int32_t Log::LogLevel() { return Level().load(std::memory_order_relaxed); }

void Log::SetLogLevel(std::int32_t level) { Level().store(level, std::memory_order_relaxed); }

void Log::Write(std::string_view msg, Severity severity) {
    if (!HasSink().load(std::memory_order_acquire))
        return;
    SinkPtr sink = CurrentSink().load();
    if (sink)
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
