#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Colour.h"
#include "ui/widgets/Widget.h"

#include <memory>
#include <string>

namespace qel {

class Hero;
class SceneObject;

// One side's mana: the mana now, the mana at the start of the hero's next turn (in the overflow
// colour when it would pass the next maximum) and that maximum; a floating number shows each
// change. Shown from round 1 on; the opponent's only when the board view's configuration allows.
// The hero is owned by the attached board; without one set here the panel takes the hero of the
// player panel above it. Main thread only.
class ManaPanelUI final : public Widget {
public:
    struct ManaStats {
        int nextTurnMana = 0;
        int nextTurnMaxMana = 0;
        int manaGain = 0;
    };

    Hero* GetHero() const;
    void SetHero(Hero* hero) { _hero = hero; }
    void ToggleAndRefresh();
    ManaStats GetManaStats() const;
    // `text` filled with {0} the mana now, {1} the next turn's mana capped at the next maximum,
    // {2} the next maximum, {3} the gain.
    std::string GetTooltip(const std::string& text) const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnRefresh() override;
    void OnEvent(const std::string& eventName) override;

private:
    void OnManaChanged(Hero* hero);
    void AnimateChange(int mana);

    Ref<SceneObject> current;
    Ref<SceneObject> next;
    Ref<SceneObject> nextMax;
    Colour nextNormalColor{1, 1, 1, 1};
    Colour nextOverflowColor{1, 0.35f, 0.3f, 1};
    Hero* _hero = nullptr; // owned by the attached board
    // The board's handlers hold this weakly; the board may outlive the panel or go first.
    std::shared_ptr<ManaPanelUI*> _token;
};

} // namespace qel
