/*
 * Reads the current look controllers anew on each call and turns their values into ids, caching
 * nothing.
 */
#include "collection/looks/DefaultLooks.h"

#include "collection/looks/PlayerCustomizationController.h"
#include "foundation/data/GameItemExtended.h"

namespace qel {

// May be the controller's fallback avatar rather than a stored choice; empty when there is no
// controller or no avatar.
std::string DefaultLooks::AvatarId() const
{
    const AvatarController* avatars = AvatarController::Current();
    const AvatarItem* avatar = avatars ? avatars->GetValue() : nullptr;
    return avatar ? avatar->UniqueKind() : std::string();
}

std::string DefaultLooks::BattlegroundSkinId() const
{
    const BattlegroundSkinController* skins = BattlegroundSkinController::Current();
    const BattlegroundSkinItem* skin = skins ? skins->GetValue() : nullptr;
    return skin ? skin->UniqueKind() : std::string();
}

std::optional<std::vector<std::string>> DefaultLooks::EmoteIds() const
{
    // No value differs from an empty vector, which is a known but empty selection.
    const EmoteController* emotes = EmoteController::Current();
    return emotes ? emotes->GetValue() : std::nullopt;
}

} // namespace qel
