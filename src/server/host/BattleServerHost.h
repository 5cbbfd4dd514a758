#pragma once

#include <string>

namespace qel {

// The battle server process: routes the log to standard output, reads and checks the settings,
// loads the game data from "./Bundles/", then opens the battle port and the admin pages and
// serves until the process is ended. Every failure before serving (settings, game data, ports)
// ends the process with one line saying why, before any port stays open.
class BattleServerHost {
public:
    // Runs the server in the current working directory; returns only when start-up failed
    // (the exit code), otherwise the process ends from outside (SIGTERM, SIGINT: the log is
    // flushed first).
    static int Main();
};

}  // namespace qel
