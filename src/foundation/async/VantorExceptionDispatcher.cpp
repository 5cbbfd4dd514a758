#include "foundation/async/VantorExceptionDispatcher.h"

#include "foundation/core/EngineLog.h"

#include <mutex>

namespace qel {
namespace {

VantorExceptionDispatcher::HookEvent& ExceptionEvent()
{
    static VantorExceptionDispatcher::HookEvent event;
    return event;
}

VantorExceptionDispatcher::HookEvent& WarningsEvent()
{
    static VantorExceptionDispatcher::HookEvent event;
    return event;
}

} // namespace

VantorExceptionDispatcher::HookEvent& VantorExceptionDispatcher::OnException()
{
    EnsureHooked();
    return ExceptionEvent();
}

VantorExceptionDispatcher::HookEvent& VantorExceptionDispatcher::OnWarnings()
{
    EnsureHooked();
    return WarningsEvent();
}

void VantorExceptionDispatcher::Shutdown()
{
    ExceptionEvent().Clear();
    WarningsEvent().Clear();
}

void VantorExceptionDispatcher::EnsureHooked()
{
    static std::once_flag hooked;
    std::call_once(hooked, [] {
        EngineLog::LogMessageReceivedThreaded().Subscribe(
            [](std::string_view condition, std::string_view stackTrace, EngineLog::LogType type) {
                // A failing hook stays with the log machinery: it must not fail the code that
                // wrote the message (a frame loop, a timer, a task's completion). Logging it
                // would come straight back here.
                try {
                    switch (type) {
                    case EngineLog::LogType::Error:
                    case EngineLog::LogType::Assert:
                    case EngineLog::LogType::Warning:
                        WarningsEvent().Raise(condition, stackTrace);
                        break;
                    case EngineLog::LogType::Exception:
                        ExceptionEvent().Raise(condition, stackTrace);
                        break;
                    case EngineLog::LogType::Log:
                        break;
                    }
                } catch (...) {
                }
            });
    });
}

} // namespace qel
