#pragma once

#include "rules/actions/IAction.h"

#include <vector>

namespace qel {

class Card;
struct CardAbility;
class GameEntity;

// One attack of a card: queues its attack slots (one execution each, main queue) when it
// starts. Held in the hold queue so that everything an earlier action caused runs first.
class ApplyAttackAction final : public IAction {
public:
    // The card and target are owned by the board, the slot list by the catalogue.
    ApplyAttackAction(Card& attackSource, const std::vector<CardAbility>& attackActions,
                      GameEntity* target);

    ActionState GetState() const override;
    void Start() override;
    void Update() override {}

    Card& AttackSource() const { return *_attackSource; }
    GameEntity* Target() const { return _target; }

private:
    bool _started = false;
    const std::vector<CardAbility>* _attackActions;
    Card* _attackSource;
    GameEntity* _target;
    int _triggerDepth; // of the action that queued this attack
};

} // namespace qel
