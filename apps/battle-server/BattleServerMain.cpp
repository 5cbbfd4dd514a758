// battle-server: the headless battle server. Run it in a folder holding "./Bundles/" (the packed
// game data) and, optionally, "config.json"; see the README for the settings.

#include "server/host/BattleServerHost.h"

int main(int argc, char** argv)
{
    return qel::BattleServerHost::Main(argc, argv);
}
