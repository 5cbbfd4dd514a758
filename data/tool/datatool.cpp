// datatool pack <data dir> <out dir>: validates the authored game data and writes the bundles
// and "ver.json".
#include "DataPacker.h"

#include "foundation/data/FoundationDataTypes.h"

#ifdef QEL_DATATOOL_RULES
#include "rules/cards/CardSetChecks.h"
#include "rules/RulesDataTypes.h"
#endif
#ifdef QEL_DATATOOL_SERVER
#include "server/match/ServerDataTypes.h"
#endif

#include <iostream>
#include <vector>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 4 || std::string_view(argv[1]) != "pack") {
        std::cerr << "usage: datatool pack <data dir> <out dir>\n";
        return 2;
    }
    qel::RegisterFoundationDataTypes();
    std::vector<qel::datatool::DataPacker::PackCheck> checks;
#ifdef QEL_DATATOOL_RULES
    qel::RegisterRulesDataTypes();
    checks.emplace_back(&qel::CardSetChecks::FindSlotsFiredWithoutTarget);
#endif
#ifdef QEL_DATATOOL_SERVER
    qel::RegisterServerDataTypes();
#endif
    const auto result = qel::datatool::DataPacker::Pack(argv[2], argv[3], checks);
    for (const std::string& error : result.errors)
        std::cerr << error << "\n";
    if (!result.ok) {
        std::cerr << "datatool: nothing written (" << result.errors.size() << " error(s))\n";
        return 1;
    }
    return 0;
}
