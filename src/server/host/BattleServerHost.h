#pragma once

#include <string>

namespace qel {

// The battle server process: routes the log to standard output, reads and checks the settings,
// loads the game data from "./Bundles/", then opens the battle port and the admin pages and
// serves until the process is ended. Every failure before serving (settings, game data, ports)
// ends the process with one line saying why, before any port stays open.
class BattleServerHost {
public:
    // Runs the server in the current working directory. "--help" prints the usage and settings
    // and returns 0; any other argument returns 2. Otherwise it serves until SIGTERM or SIGINT,
    // upon which it stops in order (joins refused, live matches ended and reported failed,
    // reports drained for a bounded time) and ends the process with 0; a failed start-up ends
    // it with the code of the failure.
    static int Main(int argc, const char* const* argv);

    // The help text's description: the settings, the environment, the exit codes.
    static const char* HELP_DESCRIPTION;
};

}  // namespace qel
