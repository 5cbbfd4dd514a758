#pragma once

#include "rules/presentation/ITableAnimation.h"

#include <memory>
#include <vector>

namespace qel {

// The floating battle numbers that follow every card ability: each reads the ability's result
// record (the animation data, a std::shared_ptr<Ability::Result>) and shows one number per change
// over the affected views; data of another kind shows nothing. Damage red at the centre, heals
// green at the centre, health changes at the health element, stat bonuses at the attack (red) and
// health (green) elements; status results add the sounds of the statuses that have one. The
// entities are the attached board's, read during Apply only (the redraw later finds the views by
// the entities, which outlive the animation's run). Main thread only.

// "-N" for the damage each target took (0 included) and for what the attacker took back (above
// 0 only); ends in the frame it starts.
class ShowDamageAnimation final : public ITableAnimation {
public:
    ShowDamageAnimation(bool receivedDamage, bool doneDamage)
        : _receivedDamage(receivedDamage), _doneDamage(doneDamage)
    {
    }
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override { return false; }

private:
    bool _receivedDamage;
    bool _doneDamage;
};

// "+N" for each target's heal (0 included); ends in the frame it starts.
class ShowHealAnimation final : public ITableAnimation {
public:
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override { return false; }
};

// Each target's health change ("+N" green, "-N" red, nothing for 0); after a shown number the
// targets redraw 0.4 s later and it ends, else it ends at once. A starting-bonus ability's
// record shows nothing.
class ShowHealthUpdateAnimation final : public ITableAnimation {
public:
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override { return !*_completed; }

private:
    std::vector<const GameEntity*> _targets;
    std::shared_ptr<bool> _completed = std::make_shared<bool>(false); // shared with the delayed redraw
};

// Each target's attack bonus ("+N" red at attack) and health bonus ("+N" green at health), only
// above 0; the same 0.4 s redraw as the health change.
class ShowStatBoostAnimation final : public ITableAnimation {
public:
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override { return !*_completed; }

private:
    std::vector<const GameEntity*> _targets;
    std::shared_ptr<bool> _completed = std::make_shared<bool>(false); // shared with the delayed redraw
};

// The divine-shield and magic-immune sounds, once each when the status result gives them.
class ShowStatusesAnimation final : public ITableAnimation {
public:
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override { return false; }
};

} // namespace qel
