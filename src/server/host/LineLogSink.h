#pragma once

// Threads: Write, WriteLine and Flush may be called from any thread at once; the lines are
// written by the sink's own writer thread. Lock: _mutex (a leaf; never held across a write).

#include "foundation/core/Log.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace qel {

// The battle server's log sink: every message becomes one line "HH:mm:ss Severity: message" on
// a file descriptor (standard output), line breaks inside the message turned into tabs. Many
// matches log at once, so callers only append to a buffer; a writer thread writes whole lines
// in batches. A line is never split or mixed with another. The buffer is bounded: when the
// descriptor cannot keep up, further lines are dropped and counted, and the count is written
// once there is room again.
class LineLogSink {
public:
    static constexpr std::size_t DEFAULT_MAX_BUFFERED_BYTES = 8 * 1024 * 1024;

    explicit LineLogSink(int fd = 1, std::size_t maxBufferedBytes = DEFAULT_MAX_BUFFERED_BYTES);
    // Writes what is buffered, then stops the writer.
    ~LineLogSink();
    LineLogSink(const LineLogSink&) = delete;
    LineLogSink& operator=(const LineLogSink&) = delete;

    // One log line: local time, the severity's name, ": ", the message.
    void Write(std::string_view message, Log::Severity severity);
    // One line as it stands (its line breaks turned into tabs too).
    void WriteLine(std::string_view text);
    // Returns once every line appended before the call has been written (or the descriptor failed).
    void Flush();
    // A sink for Log::SetLogMethod; this object must outlive its installation.
    Log::Sink AsSink();

    // The message as one line: CR LF, then a lone LF or CR, become a tab.
    static std::string OneLine(std::string_view text);
    // "{0} {1}: {2}" with {0} the given "HH:mm:ss".
    static std::string FormatLine(std::string_view time, std::string_view message, Log::Severity severity);

private:
    void Append(std::string line);
    void WriterLoop();
    const std::string& TimeText();  // under _mutex

    int _fd;
    std::size_t _maxBufferedBytes;

    std::mutex _mutex;
    std::condition_variable _changed;  // with _mutex: lines appended, a batch written, stop
    std::string _buffer;               // guarded by _mutex: whole lines not yet handed to the writer
    std::uint64_t _appended = 0;       // guarded by _mutex: lines appended (dropped ones included)
    std::uint64_t _written = 0;        // guarded by _mutex: lines the writer has finished
    std::uint64_t _dropped = 0;        // guarded by _mutex: lines dropped since the last report
    bool _stop = false;                // guarded by _mutex
    std::time_t _timeSecond = -1;      // guarded by _mutex: the second _timeText shows
    std::string _timeText;             // guarded by _mutex
    std::thread _writer;
};

}  // namespace qel
