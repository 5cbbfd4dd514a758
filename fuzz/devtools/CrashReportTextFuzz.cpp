// The crash reporter's text decoders: a collector address (a setting) and the engine's stack
// text with the exception message (anything a failure may put there). The first byte picks the
// decoder; neither may crash, and what they accept must hold together.

#include "devtools/crash/Dsn.h"
#include "devtools/crash/SentryEventBuilder.h"
#include "foundation/json/JsonRecord.h"

#include <boost/url/parse.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        try {
            const qel::Dsn dsn = qel::Dsn::Parse(text);
            // The store address is an absolute address without the keys.
            const auto call = boost::urls::parse_absolute_uri(dsn.CallUri());
            if (dsn.PublicKey().empty() || dsn.ProjectId().empty() || !dsn.CallUri().ends_with("/store/") || !call ||
                call->has_userinfo())
                std::abort();
        } catch (const qel::Dsn::Error&) {
        }
        return 0;
    }
    // The message is the text up to the first NUL, the stack text what follows.
    const auto split = text.find('\0');
    const std::string_view message = text.substr(0, split);
    const std::string_view stack = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
    const auto frames = qel::SentryEventBuilder::ParseStackTrace(stack);
    for (const auto& frame : frames)
        if (frame.function.empty() || frame.lineno < 0)
            std::abort();
    const auto event = qel::SentryEventBuilder::EventFromException(message, stack, {}, "id", "t");
    if (event.exception.values.size() != 1 || event.exception.values[0].stacktrace.frames.size() != frames.size())
        std::abort();
    (void)qel::JsonRecord::Serialize(event);
    return 0;
}
