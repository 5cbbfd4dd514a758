#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace qel {

// Static logging facade of every build. It formats nothing and prints nothing itself: each
// message goes unchanged, with its severity, to one process-wide sink that the host installs.
// Until a host installs one, messages are discarded. Callable from any thread; the sink runs on
// the caller's thread, so a sink must accept calls from several threads at once. A sink says at
// set-up the lowest severity it keeps; callers that build a text ask IsLogged (or Keeps) first,
// so a line nobody keeps is never formatted. Reaching the sink takes no lock.
class Log {
public:
    enum class Severity : std::int32_t {
        Debug = 0,
        Info = 1,
        Warning = 2,
        Fatal = 4,
    };

    using Sink = std::function<void(std::string_view message, Severity severity)>;

    // Replaces the sink; it is given the messages of `minimum` and above. An empty callable
    // installs the discarding sink again, so the facade always has one. A message logged at the
    // same moment goes to either the old or the new sink. A replaced sink is kept (not called
    // again) until the process ends.
    static void SetLogMethod(Sink sink, Severity minimum = Severity::Debug);

    // Minimum severity honoured by Add only; starts at 0.
    static std::int32_t LogLevel();
    static void SetLogLevel(std::int32_t level);

    // The shortcuts pass the severity one step below their name for Info and Trace:
    // Info -> Debug, Trace -> Info. None of them is filtered by LogLevel.
    static void Info(std::string_view msg);
    static void Trace(std::string_view msg);
    static void Warning(std::string_view msg);
    static void Fatal(std::string_view msg);

    // Passes `msg` with `severity` when severity >= LogLevel (numeric comparison).
    static void Add(std::string_view msg, Severity severity);

    // Whether the installed sink keeps messages of `severity` (the shortcuts' test).
    static bool Keeps(Severity severity);
    // Whether Add would pass a message of `severity` to a sink that keeps it.
    static bool IsLogged(Severity severity);

    static std::string_view SeverityName(Severity severity);

private:
    static void Write(std::string_view msg, Severity severity);
};

} // namespace qel
