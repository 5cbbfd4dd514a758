#pragma once

#include "battle/view/BattleHeroUI.h"
#include "engine/prefabs/AssetPath.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qel {

// The parts of a player's look on the hero's object. The item lists (avatars, battleground
// skins) belong to the collection, which sits above the battle client: it installs the look-ups
// below once at start (process-wide, main thread only). Without a look-up nothing changes.

// The avatar's large picture.
class AvatarCustomization final : public BattleHeroUI::BattleCustomizationComponent {
public:
    // The large picture of the avatar item with that id, else of the default avatar.
    static inline std::function<AssetPath(const std::string& avatarId)> FindAvatarSprite;

    void Apply(const BattleCustomization& customization) override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Ref<SceneObject> sprite;
};

// The battleground half of this side.
class BattlegroundCustomization final : public BattleHeroUI::BattleCustomizationComponent {
public:
    enum class Orientation : std::int32_t { Top = 0, Bottom = 1 };
    struct Skin {
        AssetPath imageBattleTop;
        AssetPath imageBattleBottom;
    };
    // The skin with that id, or none.
    static inline std::function<std::optional<Skin>(const std::string& skinId)> FindSkin;

    void Apply(const BattleCustomization& customization) override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Ref<SceneObject> sprite;
    Orientation orientation = Orientation::Bottom;
};
BOOST_DESCRIBE_ENUM(BattlegroundCustomization::Orientation, Top, Bottom)

// The player's name.
class NameCustomization final : public BattleHeroUI::BattleCustomizationComponent {
public:
    void Apply(const BattleCustomization& customization) override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Ref<SceneObject> nameLabel;
};

} // namespace qel
