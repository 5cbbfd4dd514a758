#pragma once

// The input a test scripts frame by frame is the one the client's autoplay scripts.
#include "ui/input/ScriptedInput.h"

namespace qel::test {

using qel::ScriptedInput;

} // namespace qel::test
