#pragma once

#include "foundation/core/EngineLog.h"
#include "foundation/core/Event.h"

#include <exception>
#include <string>
#include <string_view>

namespace qel {

class EngineObject;
class Component;

// Engine log lines that carry an object as their context ("logged with the widget as
// context"). Each line goes unchanged to the foundation's EngineLog, so every engine-log hook
// sees it, and is also raised on Messages() with the context, for tests and the developer
// tools' inspector. Main thread only (the context must be alive during the call).
class ObjectLog {
public:
    struct Entry {
        EngineLog::LogType type;
        std::string_view message;
        const EngineObject* context; // may be null
        std::string_view contextName; // context->DebugName(), or empty
    };

    static Event<const Entry&>& Messages();

    static void Write(EngineLog::LogType type, std::string_view message, const EngineObject* context);
    static void Log(std::string_view message, const EngineObject* context) { Write(EngineLog::LogType::Log, message, context); }
    static void Warning(std::string_view message, const EngineObject* context) { Write(EngineLog::LogType::Warning, message, context); }
    static void Error(std::string_view message, const EngineObject* context) { Write(EngineLog::LogType::Error, message, context); }

    // A caught failure, at Exception level, with the context's name in the text:
    // "Exception in <hook> of <DebugName>: <ExceptionText>".
    static void Exception(const std::exception_ptr& failure, std::string_view hook, const EngineObject* context);
};

} // namespace qel
