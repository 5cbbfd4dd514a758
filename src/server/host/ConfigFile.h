#pragma once

#include <optional>
#include <string>

namespace qel {

// The text of a server's settings file. A file that does not exist gives no text (the defaults
// and the environment apply); one that exists but cannot be read is an error naming the path.
struct ConfigFileText {
    std::optional<std::string> text;
    std::string error;
};

ConfigFileText ReadConfigFile(const std::string& path);

}  // namespace qel
