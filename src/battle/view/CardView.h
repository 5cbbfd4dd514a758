#pragma once

#include "battle/view/IBoardUI.h"
#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "foundation/data/GameItem.h"
#include "ui/widgets/DirtyWidget.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace qel {

class Animator;
class CardDescription;
class ITextComponent;
class ISpriteView;

// The one card face of the client: a card description (art, rarity frame, cost, attack and
// health badges) or the card back, and the status markers switched by kind. The battle's card
// views hold two of them; other screens call Apply, ApplyBack, SetArt and SetStatus directly.
// The face redraws in Validate, once per frame after a change. The description is owned by the
// catalogue, which outlives every view. Main thread only.
class CardView final : public DirtyWidget<> {
public:
    enum class StatusEnum : std::int32_t {
        HasAbility = 0,
        HasNotification = 1,
        Silence = 2,
        PositiveTarget = 3,
        NegativeTarget = 4,
        DyingAbility = 5,
        IsSelected = 6,
        IsLocked = 7,
        HeavyArmor = 8,
        MagicImmune = 9,
        DivineShield = 10,
        HasAttackAction = 11,
        CanPlay = 12,
        IsInvalid = 13,
    };
    static constexpr std::int32_t StatusCount = 14;

    // Which picture of the description the face shows.
    enum class Illustration : std::int32_t { Full = 0, Hand = 1, Board = 2, History = 3 };

    struct RarityBorder {
        ItemRarity rarity = ItemRarity::Common;
        AssetPath border;
        void VisitFields(FieldVisitor& visitor);
    };

    // A status marker of the face: placed on the face's own object, told of every status change.
    class StatusWidget : public Component {
    public:
        virtual void SetStatus(StatusEnum status, bool active) = 0;
    };

    // Shows the description (a spell without attack and health badges). Not null.
    void Apply(const CardDescription& description);
    // Shows the back: no badges, no frame, HasAbility off.
    void ApplyBack();
    void SetStatus(StatusEnum status, bool active);
    // Every status in ascending order.
    void SetEveryStatus(bool active);
    // An on-cast ability other than Invoke, an on-attack ability other than Attack, or any
    // on-death ability (a slot without a known ability counts as neither Invoke nor Attack).
    static bool HasAbility(const CardDescription& description);

    std::optional<int> Attack() const { return _attack; }
    void SetAttack(std::optional<int> value);
    std::optional<int> Health() const { return _health; }
    void SetHealth(std::optional<int> value);
    std::optional<int> ManaCost() const { return _manaCost; }
    void SetManaCost(std::optional<int> value);
    // The description whose art and frame are shown (null: the back); the badges stay.
    const CardDescription* Art() const { return _art; }
    void SetArt(const CardDescription* description);

    // attack, health and cost: the badge objects; center: the face's own object.
    SceneObject* GetElement(UI::Elements element);
    // The world position of GetElement's object, the zero vector for none.
    glm::vec3 GetElementPosition(UI::Elements element);

    // What the face shows now (read by tests and the screenshots' probes).
    const AssetPath& ShownArt() const { return _shownArt; }
    const AssetPath& ShownBorder() const { return _shownBorder; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void Validate() override;

private:
    struct LabelWidget {
        Ref<SceneObject> widget;
        ITextComponent* label = nullptr; // a component of widget's tree
    };
    static std::optional<LabelWidget> MakeLabel(const Ref<SceneObject>& badge);
    void ShowArt(const AssetPath& picture);
    void ShowBorder(const AssetPath& picture);

    Ref<SceneObject> art;    // its sprite view shows the illustration
    Ref<SceneObject> border; // its sprite view shows the rarity frame
    Ref<SceneObject> attackPoints;
    Ref<SceneObject> healthPoints;
    Ref<SceneObject> manaCost;
    AssetPath backSprite;
    Illustration illustration = Illustration::Full;
    std::vector<RarityBorder> rarityBorder;
    AssetPath defaultBorder;

    std::optional<int> _attack;
    std::optional<int> _health;
    std::optional<int> _manaCost;
    const CardDescription* _art = nullptr; // the catalogue's
    std::optional<LabelWidget> _attackPointsWidget;
    std::optional<LabelWidget> _healthPointsWidget;
    std::optional<LabelWidget> _manaCostWidget;
    std::vector<Ref<StatusWidget>> _statuses; // on this object, found at wake
    AssetPath _shownArt;
    AssetPath _shownBorder;
};

BOOST_DESCRIBE_ENUM(CardView::StatusEnum, HasAbility, HasNotification, Silence, PositiveTarget, NegativeTarget,
                    DyingAbility, IsSelected, IsLocked, HeavyArmor, MagicImmune, DivineShield, HasAttackAction,
                    CanPlay, IsInvalid)
BOOST_DESCRIBE_ENUM(CardView::Illustration, Full, Hand, Board, History)

// A status marker that shows an object while its status is on (hidden when it wakes).
class CardStatusWidget final : public CardView::StatusWidget {
public:
    void SetStatus(CardView::StatusEnum status, bool active) override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;

private:
    CardView::StatusEnum status = CardView::StatusEnum::HasAbility;
    Ref<SceneObject> widget;
};

// A status marker that sets an animator's bool parameter to the status (false when it wakes).
class CardStatusAnimator final : public CardView::StatusWidget {
public:
    void SetStatus(CardView::StatusEnum status, bool active) override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;

private:
    CardView::StatusEnum status = CardView::StatusEnum::HasAbility;
    Ref<Animator> animator;
    std::string parameter;
};

} // namespace qel
