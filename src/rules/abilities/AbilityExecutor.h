#pragma once

#include "rules/abilities/Ability.h"
#include "rules/actions/BaseAction.h"
#include "rules/targeting/ITargetSelector.h"
#include "rules/targeting/NoUITargetSelector.h"

#include <memory>

namespace qel {

class Card;
struct CardAbility;
class GameEntity;

// One firing of one ability slot, queued on the board's battle queue: when its turn comes it
// gathers the slot's targets, refuses a dying or silenced source where the rules say so,
// completes the card's play when it is the card's first on-cast slot, applies the kind and
// hands the kind's record to the slot's animation. Pooled by the host's executor provider;
// the queue owns it while queued. Nothing may read it once the queue has returned it.
class AbilityExecutor final : public BaseAction {
public:
    ActionKind Kind() const override { return ActionKind::AbilityExecution; }

    // The slot (owned by the catalogue) and the source (owned by the board) outlive the
    // execution. `selectedTarget` may be none.
    void Init(GameEntity* selectedTarget, const CardAbility& ability,
              std::shared_ptr<ITableAnimation> animation, Card& abilitySourceUnit);

    GameEntity* SelectedTarget() const { return _selectedTarget; }
    void SetSelectedTarget(GameEntity* target) { _selectedTarget = target; }
    const CardAbility* Ability() const { return _ability; }
    void SetAbility(const CardAbility* ability) { _ability = ability; }
    // The slot is the first entry of its source's on-cast list: its execution completes the
    // card's play.
    bool IsPlayingCard() const { return _isPlayingCard; }

    // How many triggers led to this execution (1 for a play's own slots).
    int TriggerDepth() const { return _triggerDepth; }
    void SetTriggerDepth(int depth) { _triggerDepth = depth; }

    // The kind's record once applied; null before, for kinds that keep none, and for an
    // execution that had no targets. Result() holds it too only when the slot has an
    // animation to hand it to (wrapping it in a std::any allocates).
    std::shared_ptr<qel::Ability::Result> GetResult() const { return _record; }

    // Whether a silenced card skips this slot: every kind but Attack and Invoke (and a slot
    // without an ability) is affected.
    static bool IsAffectedBySilence(const CardAbility& ability);

protected:
    GameError CanPerform() override;
    std::any Apply() override;
    void Clear() override;

private:
    Card* SourceCard() const;
    void CompletePlay(Card& card);

    NoUITargetSelector _selector; // re-aimed by each Init
    GameEntity* _selectedTarget = nullptr; // owned by the board
    const CardAbility* _ability = nullptr;  // owned by the catalogue
    bool _isPlayingCard = false;
    int _triggerDepth = 0;
    std::shared_ptr<qel::Ability::Result> _record; // the kind's, from Apply until Clear
};

} // namespace qel
