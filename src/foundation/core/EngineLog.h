#pragma once

#include "foundation/core/Event.h"

#include <cstdint>
#include <string_view>

namespace qel {

// The engine's own log stream, below the Log facade. A few pieces write here directly (error
// registration, statistics lines); hosts and the exception hooks listen to it. Nothing is
// printed unless a host subscribes. Messages are delivered on the writing thread.
class EngineLog {
public:
    enum class LogType : std::int32_t {
        Error = 0,
        Assert = 1,
        Warning = 2,
        Log = 3,
        Exception = 4,
    };

    using MessageEvent = Event<std::string_view /*condition*/, std::string_view /*stackTrace*/, LogType>;

    // Every message of the stream, from every thread, on the thread that wrote it.
    static MessageEvent& LogMessageReceivedThreaded();

    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});
    // Whether a handler listens now: a message written while none does reaches no one, so a
    // writer may skip putting it together.
    static bool IsListened() { return LogMessageReceivedThreaded().HasSubscribers(); }
    static void Log(std::string_view message) { Write(LogType::Log, message); }
    static void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
    static void LogError(std::string_view message) { Write(LogType::Error, message); }
    static void LogException(std::string_view message, std::string_view stackTrace) {
        Write(LogType::Exception, message, stackTrace);
    }
};

} // namespace qel
