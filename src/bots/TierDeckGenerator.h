#pragma once

#include "foundation/data/DataObject.h"

#include <string>
#include <vector>

namespace qel {

// Authored source of bot decks for one bot tier. A deck is a list of catalogue card ids.
class TierDeckGenerator : public DataObject {
public:
    virtual int Tier() const = 0;
    virtual std::vector<std::vector<std::string>> Generate() const = 0;
};
BOOST_DESCRIBE_STRUCT(TierDeckGenerator, (DataObject), ())

} // namespace qel
