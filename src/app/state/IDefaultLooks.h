#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qel {

// The player's default looks (item ids), as a battle start needs them; the collection's look
// controllers register it in GameContext. Main thread only.
class IDefaultLooks {
public:
    virtual ~IDefaultLooks() = default;
    virtual std::string AvatarId() const = 0;
    // Empty: no skin.
    virtual std::string BattlegroundSkinId() const = 0;
    // None: no emotes chosen.
    virtual std::optional<std::vector<std::string>> EmoteIds() const = 0;
};

} // namespace qel
