#pragma once

#include "battle/view/GameEntityUI.h"
#include "battle/view/ICardStatsProvider.h"

namespace qel {

class Tower;

// The view of a tower: the animator's "isTarget", "isIdle", "isAlly" and "isDestroyed", the
// tower's death sound on every call, its attack and health for the badges below it. The tower
// is owned by the attached board. Main thread only.
class BattleTowerUI final : public GameEntityUI, public ICardStatsProvider {
public:
    static constexpr const char* IsTargetProp = "isTarget";
    static constexpr const char* IsIdleProp = "isIdle";
    static constexpr const char* IsAllyProp = "isAlly";
    static constexpr const char* IsDestroyedProp = "isDestroyed";

    Tower* AttachedTower() const;
    int CurrentAttack() const override;
    int CurrentHealth() const override;
    int CurrentCost() const override { return -1; }
    Card* CurrentCard() const override { return nullptr; }

    SceneObject* GetElement(UI::Elements element) override;
    glm::vec3 GetElementPosition(UI::Elements element) const override;

    // "isDestroyed" and the death sound, every time.
    void PlayDeathAnimation();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnRefresh() override;

private:
    Ref<SceneObject> attackPoints;
    Ref<SceneObject> healthPoints;
};

} // namespace qel
