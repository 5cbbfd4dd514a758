#pragma once

#include "rules/actions/IAction.h"

#include <vector>

namespace qel {

class Card;
struct CardAbility;

// One battle-event trigger of a card: queues the trigger's abilities (one execution each,
// main queue, no target) when it starts. Each trigger counts one level in the chain of
// triggers, so a combination that keeps triggering itself stops at a fixed depth.
class ApplyBattleEventAction final : public IAction {
public:
    // The card is owned by the board, the slot list by the catalogue.
    ApplyBattleEventAction(Card& battleEventSource,
                           const std::vector<CardAbility>& battleEventAbilities);

    ActionState GetState() const override;
    void Start() override;
    void Update() override {}

    Card& BattleEventSource() const { return *_battleEventSource; }

private:
    bool _started = false;
    const std::vector<CardAbility>* _battleEventAbilities;
    Card* _battleEventSource;
    int _triggerDepth; // of the action whose effect raised the event
};

} // namespace qel
