#pragma once

#include "devtools/crash/SentryRecords.h"

#include <string>
#include <string_view>
#include <vector>

namespace qel {

// Turns one logged exception (its message and the engine's stack text) into a crash-report
// event. Pure functions of their input: any text is accepted, nothing throws for bad input.
class SentryEventBuilder {
public:
    struct TypeAndValue {
        std::string type;
        std::string value;
    };

    // "Type: value" on one line splits at the last ": " that leaves a value; anything else is
    // all type.
    static TypeAndValue SplitMessage(std::string_view message);

    // The frames of a stack text, innermost first as the engine writes them: one per line of the
    // form "<function> (at <file>:<line>)"; other lines are skipped. A line number beyond the
    // 32-bit range is written as 0.
    static std::vector<Sentry::StackTraceSpec> ParseStackTrace(std::string_view stackTrace);

    // The event with its exception, frames (outermost first), culprit and fingerprint; the id
    // and the time are given.
    static Sentry::SentryExceptionEvent EventFromException(std::string_view message, std::string_view stackTrace,
                                                           std::vector<Sentry::Breadcrumb> breadcrumbs,
                                                           std::string eventId, std::string timestamp);
};

} // namespace qel
