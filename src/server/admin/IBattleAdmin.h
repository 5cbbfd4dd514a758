#pragma once

#include <string>

namespace qel {

// What the admin pages ask of the match registry. Called from the admin pages' handler strand.
class IBattleAdmin {
public:
    virtual ~IBattleAdmin() = default;
    // "OK", "Already Completed" or "Game Not Found".
    virtual std::string KillGame(const std::string& token) = 0;
    virtual std::string DebugGetStat() = 0;
    virtual std::string DebugGetGameList() = 0;
};

}  // namespace qel
