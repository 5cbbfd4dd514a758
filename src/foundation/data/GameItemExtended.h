#pragma once

#include "foundation/data/GameItem.h"
#include "foundation/data/GameItemCount.h"
#include "foundation/data/IShopOfferData.h"

#include <string>
#include <vector>

namespace qel {

// A catalogue item that can be bought directly (avatars, emotes and battleground skins derive
// from it). Its offer face sells one piece for `cost`; it is on sale only when `cost` holds an
// amount that is not empty. Immutable once loaded, like every data object.
class GameItemExtended : public GameItem, public IShopOfferData {
public:
    const std::string& UniqueKind() const override { return uniqueKind; }
    const std::string& Name() const override { return GameItem::Name(); }

    // The unique kind while `cost` holds an amount that is not empty; none otherwise.
    std::optional<std::string> Id() const override;
    // One piece of this item.
    std::vector<GameItemCount> Result() const override { return {GameItemCount(uniqueKind, 1)}; }
    std::vector<GameItemCount> Cost() const override { return cost; }
    std::int32_t BuyLimit() const override { return 0; }
    std::int32_t FreeCooldown() const override { return 0; }
    std::string Title() const override { return ItemName(); }
    std::string Description() const override { return ItemDescription(); }
    std::vector<StatCostDetails> CostStats() const override { return {}; }
    std::optional<std::string> OfferPrefab() const override { return std::nullopt; }

    const std::vector<GameItemCount>& DisenchantProduce() const { return disenchantProduce; }

    // The price of one piece.
    std::vector<GameItemCount> cost;
    // What disenchanting one piece yields (read by the backend, not the client).
    std::vector<GameItemCount> disenchantProduce;
    // A date as text; the customization screens parse it.
    std::string releaseDate;
};
BOOST_DESCRIBE_STRUCT(GameItemExtended, (GameItem), (cost, disenchantProduce, releaseDate))

// The hero picture: large on the board, small in menus and lists.
class AvatarItem : public GameItemExtended {
public:
    const std::string& LargeSprite() const { return largeSprite; }
    const std::string& SmallSprite() const { return smallSprite; }

    std::string largeSprite;
    std::string smallSprite;
};
BOOST_DESCRIBE_STRUCT(AvatarItem, (GameItemExtended), (largeSprite, smallSprite))

// A picture a player shows the opponent during a battle.
class EmoteItem : public GameItemExtended {
public:
    std::string animation;
};
BOOST_DESCRIBE_STRUCT(EmoteItem, (GameItemExtended), (animation))

// The board background, one picture per board half.
class BattlegroundSkinItem : public GameItemExtended {
public:
    const std::string& ImageBattleTop() const { return imageBattleTop; }
    const std::string& ImageBattleBottom() const { return imageBattleBottom; }

    std::string imageBattleTop;
    std::string imageBattleBottom;
};
BOOST_DESCRIBE_STRUCT(BattlegroundSkinItem, (GameItemExtended), (imageBattleTop, imageBattleBottom))

} // namespace qel
