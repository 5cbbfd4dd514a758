/*
 * Two capture objects collect log output while they live, one for Log and one for EngineLog, so
 * that a test can search what was logged. Each hooks in when constructed and unhooks when
 * destroyed. The hook holds `this`, so the object has to stay at one address: the mutex rules out
 * copies of the first, deleted copy operations those of the second.
 */
#pragma once

#include "foundation/core/EngineLog.h"
#include "foundation/core/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace qel::test {

// Installs a sink that keeps every Log message for the life of the object.
class LogLinesCapture {
public:
    struct Line {
        std::string text;
        Log::Severity severity;
    };

    LogLinesCapture()
    {
        Log::SetLogMethod([this](std::string_view message, Log::Severity severity) {
            std::lock_guard lock(_mutex);
            _lines.push_back({std::string(message), severity});
        });
    }
    // Installs an empty method; a sink that was set before the capture is not put back.
    ~LogLinesCapture() { Log::SetLogMethod({}); }

    std::vector<Line> Lines() const
    {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    bool Contains(std::string_view part) const
    {
        // Searches the copy that Lines() returns, so the mutex is free during the search and
        // messages logged meanwhile are missed.
        for (const Line& line : Lines())
            if (line.text.find(part) != std::string::npos)
                return true;
        return false;
    }
    void Clear()
    {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
};

// Keeps every engine log message, as they come, for the life of the object.
class EngineLogCapture {
public:
    EngineLogCapture()
    {
        _token = EngineLog::LogMessageReceivedThreaded().Subscribe(
            [this](std::string_view message, std::string_view, EngineLog::LogType) { lines.emplace_back(message); });
    }
    ~EngineLogCapture() { EngineLog::LogMessageReceivedThreaded().Unsubscribe(_token); }
    EngineLogCapture(const EngineLogCapture&) = delete;
    EngineLogCapture& operator=(const EngineLogCapture&) = delete;

    bool Contains(std::string_view part) const
    {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    EventToken _token;
};

} // namespace qel::test
