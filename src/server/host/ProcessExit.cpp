/*
 * Ends the process through std::_Exit, which runs no destructors, so the installed sink is flushed
 * first; with no sink installed only the exit code is left.
 */
#include "server/host/ProcessExit.h"

#include "foundation/core/ExceptionText.h"
#include "server/host/LineLogSink.h"

#include <cstdlib>
#include <exception>

namespace qel {

namespace {

LineLogSink* g_sink = nullptr; // set once before other threads start

[[noreturn]] void OnTerminate()
{
    // Stands when terminate runs without a current exception, where current_exception gives null.
    std::string text = "unknown failure";
    if (const auto current = std::current_exception())
        text = ExceptionText(current);
    ExitProcess("Unhandled " + text, 70);
}

}  // namespace

void InstallProcessExit(LineLogSink& sink)
{
    g_sink = &sink;
    std::set_terminate(&OnTerminate);
}

void ExitProcess(const std::string& reason, int code)
{
    if (g_sink) {
        g_sink->WriteLine(reason);
        g_sink->Flush();
    }
    std::_Exit(code);
}

}  // namespace qel
