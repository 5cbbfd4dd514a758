#pragma once

#include "rules/simulation/LocalBattle.h"

namespace qel::test {

// The tests' names for the in-process battle.
using Authority = LocalAuthority;
using TestMirror = LocalMirror;

}  // namespace qel::test
