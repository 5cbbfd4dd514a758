#pragma once

#include "rules/cards/PackedCardSet.h"

namespace qel::test {

// Tests run in the build root, where the build packs the card set into ./Bundles/.
using AuthoredCardSet = PackedCardSet;

} // namespace qel::test
