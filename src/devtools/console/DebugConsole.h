#pragma once

// Keeps the engine log's messages for the developer console and the debug report.
//
// Threads: HandleLogThreaded may be called from any thread (it is the engine log's threaded
// handler); it only appends to the inbox under _inboxMutex. Everything else (Pump, Messages,
// Clear, Format) runs on the main thread, which alone touches _messages.

#include "engine/scene/Component.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/Event.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class DebugConsole : public Component {
public:
    using LogType = EngineLog::LogType;
    struct Message {
        std::int64_t ticks = 0; // local wall-clock time, 100 ns ticks since 0001-01-01
        std::string message;
        std::string stackTrace;
        LogType type = LogType::Log;
        // Text, stack trace and type; the time is not compared.
        bool Equals(const Message& other) const
        {
            return message == other.message && stackTrace == other.stackTrace && type == other.type;
        }
    };

    // The kept list holds at most this many messages; the oldest are dropped first.
    static constexpr std::size_t MaxMessagesCount = 3000;
    static constexpr std::string_view Tab = "    ";
    static constexpr std::size_t EmptyPrefixWidth = 33;

    // Three-character prefix of a type in the text form.
    static std::string_view TypePrefix(LogType type);

    const std::deque<Message>& Messages() const { return _messages; }
    void Clear() { _messages.clear(); }
    // Moves the inbox, in arrival order, to the end of the kept list (each frame).
    void Pump();
    // Any thread.
    void HandleLogThreaded(std::string_view message, std::string_view stackTrace, LogType type);

    // The plain-text form of `messages`, one line per message line, each ending in '\n'.
    template <class Range>
    static std::string Format(const Range& messages)
    {
        std::string out;
        for (const Message& m : messages)
            AppendFormatted(out, m);
        return out;
    }
    static void AppendFormatted(std::string& out, const Message& m);
    // "yyyy-MM-dd HH:mm:ss.fff" of a tick count.
    static std::string FormatTime(std::int64_t ticks, bool withDate = true, bool withMillis = true);
    // The local time now as ticks.
    static std::int64_t NowTicks();

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override { Pump(); }

private:
    std::deque<Message> _messages; // main thread only
    std::mutex _inboxMutex;
    std::vector<Message> _inbox; // guarded by _inboxMutex
    EventToken _logToken{};
    bool _listening = false;
};

} // namespace qel
