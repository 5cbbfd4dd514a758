#pragma once

#include "foundation/data/DataObject.h"

namespace qel {

// A data asset type with no fields.
class BotGenerator : public DataObject {};
BOOST_DESCRIBE_STRUCT(BotGenerator, (DataObject), ())

} // namespace qel
