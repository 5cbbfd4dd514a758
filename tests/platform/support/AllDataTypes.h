#pragma once

#include "foundation/FoundationDataTypes.h"

#ifdef QEL_DATATOOL_RULES
#include "rules/RulesDataTypes.h"
#endif
#ifdef QEL_DATATOOL_SERVER
#include "server/ServerDataTypes.h"
#endif

namespace qel::test {

// Every data type the packed game data may hold, as the hosts register them.
inline void RegisterAllDataTypes()
{
    RegisterFoundationDataTypes();
#ifdef QEL_DATATOOL_RULES
    RegisterRulesDataTypes();
#endif
#ifdef QEL_DATATOOL_SERVER
    RegisterServerDataTypes();
#endif
}

} // namespace qel::test
