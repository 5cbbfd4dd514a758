/*
 * Raises each message on one process-wide event, built on first use, so writing needs no prior
 * setup.
 */
#include "foundation/core/EngineLog.h"

namespace qel {

EngineLog::MessageEvent& EngineLog::LogMessageReceivedThreaded() {
    static MessageEvent event;
    return event;
}

void EngineLog::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogMessageReceivedThreaded().Raise(message, stackTrace, type);
}

} // namespace qel
