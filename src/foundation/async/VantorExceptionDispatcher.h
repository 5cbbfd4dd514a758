#pragma once

#include "foundation/core/Event.h"

#include <string_view>

namespace qel {

// Turns the engine log stream (EngineLog) into two events, raised on the thread that wrote the
// message: OnWarnings for Error, Assert and Warning messages, OnException for uncaught
// exceptions. Ordinary log lines raise nothing. Hooks itself to the stream on first use. A
// callback's failure never reaches the code that wrote the message.
class VantorExceptionDispatcher {
public:
    using HookEvent = Event<std::string_view /*condition*/, std::string_view /*stackTrace*/>;

    static HookEvent& OnException();
    static HookEvent& OnWarnings();

    // Removes every callback of both events.
    static void Shutdown();

private:
    static void EnsureHooked();
};

} // namespace qel
