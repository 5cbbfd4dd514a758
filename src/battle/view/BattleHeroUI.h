#pragma once

#include "battle/view/BattleCustomization.h"
#include "battle/view/GameEntityUI.h"
#include "battle/view/ICardStatsProvider.h"

#include <vector>

namespace qel {

class Hero;
struct UserMessage;

// The view of a hero: its castle. It drives the animator's "isTarget", "isIdle" and
// "isDestroyed", plays the castle's death sound once, provides the hero's attack and health to
// the badges below it, and passes a player's look and messages (emotes) to the components on
// its own object. The hero is owned by the attached board. Main thread only.
class BattleHeroUI final : public GameEntityUI, public ICardStatsProvider {
public:
    static constexpr const char* IsTargetProp = "isTarget";
    static constexpr const char* IsIdleProp = "isIdle";
    static constexpr const char* IsDestroyedProp = "isDestroyed";

    // A component that shows a player's message (the emote bubble).
    class UserMessageComponent : public Component {
    public:
        virtual void Show(const UserMessage& message) = 0;
    };
    // A component that shows a part of a player's look.
    class BattleCustomizationComponent : public Component {
    public:
        virtual void Apply(const BattleCustomization& customization) = 0;
    };

    Hero* AttachedHero() const;
    int CurrentAttack() const override;
    int CurrentHealth() const override;
    int CurrentCost() const override { return -1; }
    Card* CurrentCard() const override { return nullptr; }

    // attack and health: the badge objects; center: the own object; anything else none.
    SceneObject* GetElement(UI::Elements element) override;
    // center: the collider's centre; attack and health: the badges' positions; else zero.
    glm::vec3 GetElementPosition(UI::Elements element) const override;

    void ShowUserMessage(const UserMessage& message);
    void ApplyCustomization(const BattleCustomization& customization);
    // Once: the death sound and "isDestroyed".
    void PlayDeathAnimation();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnRefresh() override;
    // A view bound to another hero (a new battle in the same scene) shows it standing again.
    void OnGameEntityAttached() override;

private:
    Ref<SceneObject> healthPoints;
    Ref<SceneObject> attackPoints;
    std::vector<Ref<UserMessageComponent>> _messageComponents;
    std::vector<Ref<BattleCustomizationComponent>> _customizationComponents;
    const ::qel::GameEntity* _shownHero = nullptr; // the hero the death flag belongs to
};

} // namespace qel
