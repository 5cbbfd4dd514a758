/*
 * Builds a crash-report event from the text of a logged exception. EventFromException splits the
 * message into type and value, parses the trace into frames, reverses them, and derives the
 * culprit and, for traces without locations, a fingerprint from the result. Text that does not fit
 * is tolerated: an unsplittable message becomes the type alone, and unmatched trace lines are
 * skipped.
 */
#include "devtools/crash/SentryEventBuilder.h"

#include <algorithm>
#include <charconv>
#include <ctime>

namespace qel {

namespace Sentry {

// Gives UTC without a zone suffix: 1,700,000,000 becomes "2023-11-14T22:13:20". It also runs on
// logging threads, hence gmtime_r.
std::string FormatTimestamp(std::int64_t unixSeconds)
{
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return std::string(text, n);
}

} // namespace Sentry

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One line against "^(.+) \(at (.+):(\d+)\)$", with the regular expression's greedy choices.
bool MatchFrame(std::string_view line, Sentry::StackTraceSpec& frame)
{
    // Ten characters is the shortest possible match, as in "f (at a:1)".
    if (line.size() < 10 || line.back() != ')')
        return false;
    const std::string_view inner = line.substr(0, line.size() - 1); // without the ")"
    const auto colon = inner.rfind(':');
    if (colon == std::string_view::npos || colon + 1 == inner.size())
        return false;
    const std::string_view digits = inner.substr(colon + 1);
    if (!std::all_of(digits.begin(), digits.end(), IsDigit))
        return false;
    // The function is as long as it can be: the last " (at " that leaves a file before the colon.
    constexpr std::string_view marker = " (at ";
    std::size_t at = inner.rfind(marker, colon);
    while (at != std::string_view::npos && at + marker.size() >= colon) {
        // Stops before at - 1 wraps around; a marker at the very start would leave no function
        // name anyway.
        if (at == 0)
            return false;
        at = inner.rfind(marker, at - 1);
    }
    if (at == std::string_view::npos || at == 0)
        return false;
    frame.function = std::string(inner.substr(0, at));
    frame.filename = std::string(inner.substr(at + marker.size(), colon - at - marker.size()));
    frame.module.clear();
    std::int32_t lineno = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), lineno);
    frame.lineno = result.ec == std::errc() ? lineno : 0;
    return true;
}

} // namespace

// Only single-line messages are split, at the last usable ": ". "IOError: read: disk full" gives
// type "IOError: read" and value "disk full".
SentryEventBuilder::TypeAndValue SentryEventBuilder::SplitMessage(std::string_view message)
{
    if (message.find('\n') == std::string_view::npos && message.find('\r') == std::string_view::npos) {
        auto split = message.rfind(": ");
        // The last ": " that leaves at least one character of value and of type.
        while (split != std::string_view::npos && split + 2 >= message.size())
            split = split == 0 ? std::string_view::npos : message.rfind(": ", split - 1);
        if (split != std::string_view::npos && split > 0)
            return {std::string(message.substr(0, split)), std::string(message.substr(split + 2))};
    }
    return {std::string(message), {}};
}

std::vector<Sentry::StackTraceSpec> SentryEventBuilder::ParseStackTrace(std::string_view stackTrace)
{
    std::vector<Sentry::StackTraceSpec> frames;
    while (!stackTrace.empty()) {
        // A "\r\n" pair ends a line twice; the empty line in between is skipped below.
        const auto end = stackTrace.find_first_of("\r\n");
        const std::string_view line = stackTrace.substr(0, end);
        stackTrace = end == std::string_view::npos ? std::string_view() : stackTrace.substr(end + 1);
        Sentry::StackTraceSpec frame;
        if (line.empty() || !MatchFrame(line, frame))
            continue;
        // A name in angle brackets counts as no file, and the function's prefix then decides
        // whether the frame is in_app.
        const bool unknownFile = frame.filename.empty() ||
                                 (frame.filename.front() == '<' && frame.filename.back() == '>');
        if (unknownFile) {
            frame.filename.clear();
            frame.in_app = !frame.function.starts_with("VantorEngine.") && !frame.function.starts_with("System.");
        } else {
            frame.in_app = frame.filename.find("Assets/") != std::string::npos;
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

Sentry::SentryExceptionEvent SentryEventBuilder::EventFromException(std::string_view message,
                                                                    std::string_view stackTrace,
                                                                    std::vector<Sentry::Breadcrumb> breadcrumbs,
                                                                    std::string eventId, std::string timestamp)
{
    TypeAndValue split = SplitMessage(message);
    std::vector<Sentry::StackTraceSpec> frames = ParseStackTrace(stackTrace);
    // The trace's first line becomes the last frame, so the backward search below finds the in_app
    // frame nearest the top of the trace.
    std::reverse(frames.begin(), frames.end());

    Sentry::SentryExceptionEvent event;
    event.event_id = std::move(eventId);
    event.timestamp = std::move(timestamp);
    event.message = std::string(message);
    event.breadcrumbs = std::move(breadcrumbs);

    const auto lastInApp = std::find_if(frames.rbegin(), frames.rend(), [](const auto& f) { return f.in_app; });
    if (lastInApp != frames.rend()) {
        if (!lastInApp->filename.empty())
            event.culprit = split.type + " at " + lastInApp->filename;
        else if (!lastInApp->function.empty())
            event.culprit = split.type + " at " + lastInApp->function;
    }

    const bool noLocations = !frames.empty() && std::all_of(frames.begin(), frames.end(), [](const auto& f) {
        return f.module.empty() && f.filename.empty();
    });
    if (noLocations) {
        // With in_app frames present, only those enter the fingerprint: "System.A" and "Game.B"
        // give just "Game.B". With none, all functions are used, so it is not left empty.
        const bool anyInApp = lastInApp != frames.rend();
        event.fingerprint.clear();
        for (const auto& f : frames)
            if (f.in_app || !anyInApp)
                event.fingerprint.push_back(f.function);
    }

    Sentry::ExceptionSpec spec;
    // Moved only now, because the culprit above still reads split.type; the frames likewise had to
    // stay until the fingerprint was built.
    spec.type = std::move(split.type);
    spec.value = std::move(split.value);
    spec.stacktrace.frames = std::move(frames);
    event.exception.values.push_back(std::move(spec));
    return event;
}

} // namespace qel
