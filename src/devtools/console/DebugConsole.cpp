/*
 * Stamps engine log messages on whichever thread logs them, then keeps and renders them on the
 * main thread. The subscription made in OnEnabled feeds HandleLogThreaded, which fills an inbox;
 * Pump empties that inbox into the kept list and trims it. Ticks hold local time from the moment
 * of arrival, so FormatTime must not apply a time zone again. OnDisabled only ends the
 * subscription: messages already in the inbox wait for the next Pump.
 */
#include "devtools/console/DebugConsole.h"

#include "devtools/report/ReportContributors.h"
#include "engine/scene/SceneObject.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace qel {

namespace {

// Ticks between 0001-01-01 and 1970-01-01.
constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;
constexpr std::int64_t TicksPerSecond = 10'000'000;

} // namespace

std::string_view DebugConsole::TypePrefix(LogType type)
{
    switch (type) {
    case LogType::Log: return "   ";
    case LogType::Warning: return "Wrn";
    case LogType::Error: return "Err";
    case LogType::Exception: return "EXC";
    case LogType::Assert: return "ASS";
    }
    return "   ";
}

std::int64_t DebugConsole::NowTicks()
{
    const auto now = std::chrono::system_clock::now();
    const std::int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1'000'000);
    std::tm local{};
    // The reentrant form is needed because this runs on any logging thread, and localtime shares
    // one static buffer.
    localtime_r(&seconds, &local);
    // A microsecond is 10 ticks. At UTC+2, tm_gmtoff is 7200, which adds 72,000,000,000 ticks.
    return UnixEpochTicks + micros * 10 + static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

std::string DebugConsole::FormatTime(std::int64_t ticks, bool withDate, bool withMillis)
{
    // The ticks already hold local time: read them as UTC.
    const std::int64_t sinceEpoch = ticks - UnixEpochTicks;
    std::int64_t seconds = sinceEpoch / TicksPerSecond;
    std::int64_t rest = sinceEpoch % TicksPerSecond;
    // Division truncates toward zero, so times before 1970 leave a negative rest. One tick before
    // the epoch gives seconds 0 and rest -1, corrected to -1 and 9,999,999, which prints as
    // 23:59:59.999.
    if (rest < 0) {
        rest += TicksPerSecond;
        --seconds;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    if (withDate)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                      tm.tm_hour, tm.tm_min, tm.tm_sec);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    std::string out(buf);
    if (withMillis) {
        std::snprintf(buf, sizeof buf, ".%03d", static_cast<int>(rest / 10'000));
        out += buf;
    }
    return out;
}

void DebugConsole::AppendFormatted(std::string& out, const Message& m)
{
    // Empty text still yields one empty line, so an empty message keeps its prefix; a trailing
    // newline yields a final empty line.
    auto lines = [](std::string_view text, auto&& each) {
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find('\n', start);
            std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            each(line, start == 0);
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
    };
    lines(m.message, [&](std::string_view line, bool first) {
        if (first) {
            out += Tab;
            out += FormatTime(m.ticks);
            out += ' ';
            out += TypePrefix(m.type);
            out += ": ";
        } else {
            // Lines up with the first line's text: 4 for Tab, 23 for the time, 1 space, 3 for the
            // type and 2 for ": " make 33.
            out.append(EmptyPrefixWidth, ' ');
        }
        out += line;
        out += '\n';
    });
    // Without this test an empty trace would print a bare "at " line.
    if (!m.stackTrace.empty())
        lines(m.stackTrace, [&](std::string_view line, bool) {
            out += Tab;
            out += Tab;
            out += "at ";
            out += line;
            out += '\n';
        });
}

void DebugConsole::HandleLogThreaded(std::string_view message, std::string_view stackTrace, LogType type)
{
    // Built before locking to keep the lock short, so two threads may enter the inbox in a
    // different order from their ticks.
    Message m{NowTicks(), std::string(message), std::string(stackTrace), type};
    std::lock_guard lock(_inboxMutex);
    _inbox.push_back(std::move(m));
}

void DebugConsole::Pump()
{
    std::vector<Message> arrived;
    {
        std::lock_guard lock(_inboxMutex);
        arrived.swap(_inbox);
    }
    for (Message& m : arrived)
        _messages.push_back(std::move(m));
    // Trimming after the append means a burst of over 3000 keeps its newest messages.
    while (_messages.size() > MaxMessagesCount)
        _messages.pop_front();
}

void DebugConsole::OnStart()
{
    if (!Owner().Get<DebugConsoleReport>())
        Owner().Add<DebugConsoleReport>();
}

void DebugConsole::OnEnabled()
{
    // A second subscription would record each message twice and overwrite the first token.
    if (_listening)
        return;
    _logToken = EngineLog::LogMessageReceivedThreaded().Subscribe(
        [this](std::string_view message, std::string_view stackTrace, LogType type) {
            HandleLogThreaded(message, stackTrace, type);
        });
    _listening = true;
}

void DebugConsole::OnDisabled()
{
    if (!_listening)
        return;
    EngineLog::LogMessageReceivedThreaded().Unsubscribe(_logToken);
    _listening = false;
}

} // namespace qel
