#pragma once

#include "foundation/data/DataObject.h"

#include <vector>

namespace qel {

// Authored tier table of the bots: how many wins each tier stands for.
class BotsConfig : public DataObject {
public:
    struct TierData {
        int tier = 0;
        int wins = 0;
    };

    std::vector<TierData> tierData;
};
BOOST_DESCRIBE_STRUCT(BotsConfig::TierData, (), (tier, wins))
BOOST_DESCRIBE_STRUCT(BotsConfig, (DataObject), (tierData))

} // namespace qel
