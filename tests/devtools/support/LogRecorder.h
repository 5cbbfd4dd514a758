/*
 * Collects log text from two sources into one list, so a test can check what was or was not
 * logged. Both callbacks go through Add(), and the mutex covers the list for writers and readers
 * alike.
 */
#pragma once

#include "foundation/core/EngineLog.h"
#include "foundation/core/Event.h"
#include "foundation/core/Log.h"
#include "foundation/core/ThreadSafety.h"

#include <string>
#include <vector>

namespace qel::test {

// Every line written to the Log facade and to the engine log (message and stack text) while it
// lives, from any thread.
class LogRecorder {
public:
    LogRecorder()
    {
        // Takes the place of any method set before; the destructor clears it and does not bring
        // the earlier one back.
        Log::SetLogMethod([this](std::string_view message, Log::Severity) { Add(std::string(message)); });
        _token = EngineLog::LogMessageReceivedThreaded().Subscribe(
            [this](std::string_view message, std::string_view stack, EngineLog::LogType) {
                Add(std::string(message) + "\n" + std::string(stack));
            });
    }
    ~LogRecorder()
    {
        EngineLog::LogMessageReceivedThreaded().Unsubscribe(_token);
        Log::SetLogMethod({});
    }
    // The callbacks hold this, so a copy would not be registered.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<std::string> Lines() const
    {
        MutexLock lock(_mutex);
        return _lines;
    }
    bool Contains(const std::string& text) const
    {
        // Searches a copy, so logging threads are not held up.
        for (const auto& line : Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    void Add(std::string line)
    {
        MutexLock lock(_mutex);
        _lines.push_back(std::move(line));
    }

    mutable Mutex _mutex;
    std::vector<std::string> _lines QEL_GUARDED_BY(_mutex);
    EventToken _token = 0;
};

} // namespace qel::test
