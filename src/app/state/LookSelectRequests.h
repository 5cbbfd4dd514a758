#pragma once

namespace qel {

// Bus requests that open the look selectors on the player's default look.
struct AvatarSelect {
    struct Default {};
};
struct EmoteSelect {
    struct Default {};
};
struct BattlegroundSkinSelect {
    struct Default {};
};

} // namespace qel
