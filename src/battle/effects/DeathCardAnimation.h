#pragma once

#include "foundation/time/SimpleTimerActionsQueue.h"
#include "rules/presentation/ITableAnimation.h"

#include <memory>
#include <vector>

namespace qel {

class Card;

// The death of cards: every dead card (in the graveyard) of the source's board that still has
// a view shrinks to nothing in 0.75 s with the death sound; 0.8 s in the views leave the board
// and the table flight closes the gaps; it ends when that flight has stopped. The cards are the
// attached board's. Made with make_shared (the flight's completion holds it weakly). Main
// thread only.
class DeathCardAnimation final : public ITableAnimation, public std::enable_shared_from_this<DeathCardAnimation> {
public:
    static constexpr const char* DEATH_ANIM_EVENT = "DEATH_ANIM_EVENT";
    static constexpr const char* DEATH_ABILITY_EVENT = "DEATH_ABILITY_EVENT";

    DeathCardAnimation();

    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override;

    void AfterDeathAnimation();

private:
    bool _isCompleted = false;
    std::vector<const Card*> _cards;
    SimpleTimerActionsQueue _actions;
};

// The death-rattle effect of a card's first on-death ability: its view's widgets hear
// "DEATH_ABILITY_EVENT" and the death-rattle sound plays; ends in the frame it starts.
class DeathRattleAnimation final : public ITableAnimation {
public:
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override { return false; }
};

// The exchange of one hand card in the mulligan: the card's view leaves the board and its
// owner's hand redraws (the replacement arrives with the hand's next draw or re-layout). Without
// a card nothing happens. Ends in the frame it starts.
class MulliganCardAnimation final : public ITableAnimation {
public:
    explicit MulliganCardAnimation(const Card* card) : _card(card) {}
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override { return false; }

private:
    const Card* _card; // the attached board's, or null
};

} // namespace qel
