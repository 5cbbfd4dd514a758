#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// The known name closest to a misspelt one (edit distance, case ignored), when it is close
// enough to be what was meant: at most a third of the longer name's letters differ, and at
// most three. None when nothing is that close.
std::optional<std::string> NearestName(std::string_view given, const std::vector<std::string>& known);

// The warning for a settings key nobody reads: "<where>: unknown key "<key>" is ignored" and,
// when one is close, " (did you mean "<nearest>"?)". The key is quoted bounded.
std::string UnknownKeyWarning(std::string_view where, std::string_view key, const std::vector<std::string>& known);

}  // namespace qel
