#pragma once

#include <string>
#include <vector>

namespace qel {

// A player's look in a battle: the name shown, and item ids of the avatar, the battleground
// skin and the emotes.
struct BattleCustomization {
    std::string name;
    std::string avatar;
    std::string battlegroundSkin;
    std::vector<std::string> emotes;
    bool operator==(const BattleCustomization&) const = default;
};

} // namespace qel
