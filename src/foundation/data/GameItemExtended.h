#pragma once

#include "foundation/data/GameItem.h"

namespace qel {

// Directly buyable items and the customization kinds below them. Their feature fields come
// with the shop and customization screens.
class GameItemExtended : public GameItem {};
BOOST_DESCRIBE_STRUCT(GameItemExtended, (GameItem), ())

class AvatarItem : public GameItemExtended {};
BOOST_DESCRIBE_STRUCT(AvatarItem, (GameItemExtended), ())

class EmoteItem : public GameItemExtended {};
BOOST_DESCRIBE_STRUCT(EmoteItem, (GameItemExtended), ())

class BattlegroundSkinItem : public GameItemExtended {};
BOOST_DESCRIBE_STRUCT(BattlegroundSkinItem, (GameItemExtended), ())

} // namespace qel
