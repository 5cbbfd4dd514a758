#pragma once

#include "app/state/IDefaultLooks.h"

namespace qel {

// The player's default looks as the current look controllers hold them (none of a kind when its
// controller is not there). Registered in GameContext with the run's shared customization.
// Main thread only.
class DefaultLooks final : public IDefaultLooks {
public:
    std::string AvatarId() const override;
    std::string BattlegroundSkinId() const override;
    std::optional<std::vector<std::string>> EmoteIds() const override;
};

} // namespace qel
