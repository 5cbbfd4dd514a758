/*
 * Turns messages into single lines on the caller's thread and hands them to one writer thread
 * through a shared buffer. Write and WriteLine end in Append, which adds a line or counts it as
 * dropped; WriterLoop swaps the whole buffer out and writes it with the lock released, so a slow
 * descriptor doesn't hold up callers. The counters _appended and _written let Flush wait for a
 * point in the stream.
 */
#include "server/host/LineLogSink.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace qel {

// _writer is the last member declared, so the mutex, buffer and counters are ready before its
// thread starts to use them.
LineLogSink::LineLogSink(int fd, std::size_t maxBufferedBytes)
    : _fd(fd), _maxBufferedBytes(maxBufferedBytes), _writer([this] { WriterLoop(); })
{
}

LineLogSink::~LineLogSink()
{
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _changed.notify_all();
    _writer.join();
}

std::string LineLogSink::OneLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            // Steps over the LF of a CR LF pair, so the pair gives one tab, not two.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += '\t';
        } else if (c == '\n') {
            out += '\t';
        } else {
            out += c;
        }
    }
    return out;
}

std::string LineLogSink::FormatLine(std::string_view time, std::string_view message, Log::Severity severity)
{
    std::string line;
    const std::string_view name = Log::SeverityName(severity);
    line.reserve(time.size() + name.size() + message.size() + 4);
    line.append(time).append(" ").append(name).append(": ").append(OneLine(message));
    return line;
}

const std::string& LineLogSink::TimeText()
{
    const std::time_t now = std::time(nullptr);
    if (now != _timeSecond) {
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
        _timeText = text;
        _timeSecond = now;
    }
    return _timeText;
}

void LineLogSink::Write(std::string_view message, Log::Severity severity)
{
    // Formatting happens outside the lock; only the time is read under it (it is cached per second).
    std::string body = OneLine(message);
    const std::string_view name = Log::SeverityName(severity);
    std::string line;
    line.reserve(body.size() + name.size() + 14);
    {
        std::lock_guard lock(_mutex);
        line.append(TimeText());
    }
    line.append(" ").append(name).append(": ").append(body);
    Append(std::move(line));
}

void LineLogSink::WriteLine(std::string_view text)
{
    Append(OneLine(text));
}

void LineLogSink::Append(std::string line)
{
    line += '\n';
    {
        std::lock_guard lock(_mutex);
        ++_appended;
        // An empty buffer takes a line of whatever size, so one longer than the limit still gets
        // out. With a limit of 100 and 90 bytes waiting, a line of 10 with its newline fits and
        // one of 11 is dropped.
        if (!_buffer.empty() && _buffer.size() + line.size() > _maxBufferedBytes) {
            // The buffer is full, so the writer is busy with it and will count this line done.
            ++_dropped;
            return;
        }
        if (_dropped != 0) {
            _buffer += std::to_string(_dropped) + " log lines dropped\n";
            _dropped = 0;
        }
        _buffer += line;
    }
    _changed.notify_all();
}

void LineLogSink::Flush()
{
    std::unique_lock lock(_mutex);
    // Later lines don't move the target, so steady logging from other threads can't keep a flush
    // waiting.
    const std::uint64_t target = _appended;
    _changed.wait(lock, [&] { return _written >= target || _stop; });
}

Log::Sink LineLogSink::AsSink()
{
    return [this](std::string_view message, Log::Severity severity) { Write(message, severity); };
}

void LineLogSink::WriterLoop()
{
    std::string batch;
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [&] { return !_buffer.empty() || _stop; });
        // Stop alone isn't enough to leave: lines still buffered are written first, so the
        // destructor only has to join.
        if (_buffer.empty() && _stop)
            return;
        batch.swap(_buffer);
        // Read under the same lock as the swap, so it covers just this batch and the lines dropped
        // before it.
        const std::uint64_t lines = _appended;
        lock.unlock();
        std::size_t done = 0;
        while (done < batch.size()) {
            const ssize_t n = ::write(_fd, batch.data() + done, batch.size() - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                break;  // the descriptor is gone; the lines are lost, nothing else to do
            }
            done += static_cast<std::size_t>(n);
        }
        batch.clear();
        lock.lock();
        if (_written < lines)
            _written = lines;
        _changed.notify_all();
    }
}

}  // namespace qel
