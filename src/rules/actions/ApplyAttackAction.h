#pragma once

#include "rules/actions/IAction.h"

#include <memory>
#include <vector>

namespace qel {

class Card;
struct CardAbility;
class GameEntity;

// One attack of a card: queues its attack slots (one execution each, main queue) when it
// starts. Held in the hold queue so that everything an earlier action caused runs first.
// Pooled by the host's executor provider (Init before each use); runs on the board's thread.
class ApplyAttackAction final : public IAction {
public:
    // A pooled action: Init before it is queued.
    ApplyAttackAction() = default;
    // The card and target are owned by the board, the slot list by the catalogue.
    ApplyAttackAction(Card& attackSource, const std::vector<CardAbility>& attackActions,
                      GameEntity* target);

    // From the executor provider of the card's board, or made for this use when the card has
    // no board or its board no provider.
    static std::unique_ptr<ApplyAttackAction> For(Card& attackSource,
                                                  const std::vector<CardAbility>& attackActions,
                                                  GameEntity* target);

    // As the constructor; the trigger depth is the board's at this call.
    void Init(Card& attackSource, const std::vector<CardAbility>& attackActions,
              GameEntity* target);

    ActionKind Kind() const override { return ActionKind::Attack; }
    ActionState GetState() const override;
    void Start() override;
    void Update() override {}

    // The pool the action came from (null = created per use); the pool outlives the action.
    void AssignPool(IActionPool* pool) { _pool = pool; }
    IActionPool* PrepareForPool() override;

    // Only after Init (or the card constructor).
    Card& AttackSource() const { return *_attackSource; }
    GameEntity* Target() const { return _target; }

private:
    bool _started = false;
    const std::vector<CardAbility>* _attackActions = nullptr;  // owned by the catalogue
    Card* _attackSource = nullptr;  // owned by the board
    GameEntity* _target = nullptr;  // owned by the board
    int _triggerDepth = 0; // of the action that queued this attack
    IActionPool* _pool = nullptr;
};

} // namespace qel
