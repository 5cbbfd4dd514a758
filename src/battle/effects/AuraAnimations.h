#pragma once

#include "foundation/time/SimpleTimerActionsQueue.h"
#include "rules/cards/Aura.h"
#include "rules/presentation/ITableAnimation.h"

#include <optional>
#include <vector>

namespace qel {

class Board;
class Card;

// The stat changes of an aura as it comes (the animation of an aura ability; the data is its
// aura result): one number over each card the aura reaches, then those cards redraw 0.4 s
// later and it ends a frame after. Cost blue ("-N" added), health green and attack red ("+N"
// added); removal flips the sign; a delayed-attacks aura shows nothing and still waits. The
// cards are the attached board's. Main thread only.
class AddAuraAnimation : public ITableAnimation {
public:
    AddAuraAnimation();

    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override;

    // Shows the numbers of `aura` over every card of `board` it reaches (in the board's entity
    // order) and adds those cards to `affected`.
    static void DisplayAuraBonus(const Board& board, const Aura& aura, bool isAdded, std::vector<const Card*>& affected);

protected:
    virtual void HandleApply(const GameEntity* source, std::span<const GameEntity* const> targets,
                             const std::any& data);

    std::vector<const Card*> _cards;
    SimpleTimerActionsQueue _actions;
};

// The same as an aura goes (the remove-aura game animation, source the carrier card); without
// an aura (data of another kind) it shows nothing and still waits.
class RemoveAuraAnimation final : public AddAuraAnimation {
public:
    explicit RemoveAuraAnimation(std::optional<Aura> aura) : _aura(aura) {}

protected:
    void HandleApply(const GameEntity* source, std::span<const GameEntity* const> targets,
                     const std::any& data) override;

private:
    std::optional<Aura> _aura;
};

} // namespace qel
