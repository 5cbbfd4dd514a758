#pragma once

// The way a server process ends on its own: the reason written as the last line of its log
// sink (flushed), then an immediate exit with the given code. Also installed as the terminate
// handler, so an exception nothing caught ends the process with "Unhandled <what>" and code 70.
// Threads: any; the sink is installed once at start, before other threads run.

#include <string>

namespace qel {

class LineLogSink;

// Makes `sink` the one that exit reasons go to, and installs the terminate handler.
void InstallProcessExit(LineLogSink& sink);

[[noreturn]] void ExitProcess(const std::string& reason, int code);

}  // namespace qel
