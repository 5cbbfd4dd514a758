#pragma once

#include <string>

namespace qel {

// Where the support pages of the client live, from the gate's support address; registered in
// GameContext by the boot once the gate answered.
struct SupportConfig {
    std::string HistoryUrl; // support_url + "mobile-history/"
    std::string BackendUrl; // support_url + "mobile-send/"
};

} // namespace qel
