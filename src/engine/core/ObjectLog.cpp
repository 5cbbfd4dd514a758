/*
 * Raises each log line with its context object on the shared Messages() event, then passes the
 * text alone to EngineLog.
 */
#include "engine/core/ObjectLog.h"

#include "engine/core/EngineObject.h"
#include "foundation/core/ExceptionText.h"

#include <string>

namespace qel {

Event<const ObjectLog::Entry&>& ObjectLog::Messages()
{
    // Made on the first call, so static initialisers elsewhere can already subscribe or log
    // through it.
    static Event<const Entry&> event;
    return event;
}

void ObjectLog::Write(EngineLog::LogType type, std::string_view message, const EngineObject* context)
{
    if (Messages().HasSubscribers()) {
        // Entry holds only views, so this string must outlive Raise; a subscriber that keeps the
        // text must copy it.
        const std::string name = context ? context->DebugName() : std::string();
        Messages().Raise(Entry{type, message, context, name});
    }
    EngineLog::Write(type, message);
}

void ObjectLog::Exception(const std::exception_ptr& failure, std::string_view hook, const EngineObject* context)
{
    std::string message = "Exception in ";
    message += hook;
    if (context) {
        message += " of ";
        message += context->DebugName();
    }
    message += ": ";
    message += ExceptionText(failure);
    const std::string name = context ? context->DebugName() : std::string();
    Messages().Raise(Entry{EngineLog::LogType::Exception, message, context, name});
    EngineLog::LogException(message, {});
}

} // namespace qel
